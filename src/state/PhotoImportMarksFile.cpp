/*
 * Stores each phone's import mark as JSON through the per-device file functions, with an empty
 * mark standing in when none can be read.
 */
#include "state/PhotoImportMarksFile.h"

#include "state/AppFolders.h"
#include "state/PerDeviceFile.h"

namespace nimbrel::PhotoImportMarksFile {

std::optional<QString> directory(const QString& dataFolder)
{
    // An absent result can be passed on as the folder: `save` then writes nothing and `load` gives
    // the empty mark.
    return ensureAppFolder(dataFolder, QStringLiteral("PhotoImportMarks"));
}

void save(const PhotoImportMark& mark, const QString& deviceId, const std::optional<QString>& folder)
{
    perDeviceFile::write(folder, deviceId, mark.toJson());
}

PhotoImportMark load(const QString& deviceId, const std::optional<QString>& folder)
{
    const auto content = perDeviceFile::read(folder, deviceId);
    if (!content)
        return {};
    return PhotoImportMark::fromJson(*content).value_or(PhotoImportMark {});
}

} // namespace nimbrel::PhotoImportMarksFile
