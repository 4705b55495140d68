#include "ui/files/PhotoDragFile.h"

#include "base/Files.h"
#include "protocol/IncomingFileShare.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <unistd.h>

namespace nimbrel {

std::optional<QString> makePhotoDragFile(const QString& source, const QString& phoneName, const QString& cacheFolder)
{
    const QString drags = QDir(cacheFolder).filePath(QStringLiteral("drags"));
    if (!files::ensurePrivateFolder(drags))
        return std::nullopt;
    const QString folder = QDir(drags).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!files::ensureOwnedPrivateFolder(folder, true))
        return std::nullopt;
    const QString target = QDir(folder).filePath(IncomingFileShare::safeFileName(phoneName));
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return target;
    if (QFile::copy(source, target))
        return target;
    return std::nullopt;
}

} // namespace nimbrel
