/*
 * Judges success by whether the path exists after the attempt, so a folder that another process
 * made meanwhile also counts.
 */
#include "state/AppFolders.h"

#include "base/Files.h"

#include <QFileInfo>

namespace nimbrel {

std::optional<QString> ensureAppFolder(const QString& base, const QString& name)
{
    const QString path = base + u'/' + name;
    if (!QFileInfo::exists(path))
        files::ensurePrivateFolder(path);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

} // namespace nimbrel
