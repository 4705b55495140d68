/*
 * Gives each photo drag a file of its own, in a folder per drag inside a folder per run, and
 * clears away the folders of other runs. Both functions share the run's id, by which the purge
 * knows what to keep.
 */
#include "ui/files/PhotoDragFile.h"

#include "base/Files.h"
#include "protocol/IncomingFileShare.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <unistd.h>

namespace nimbrel {

namespace {

QString dragsIn(const QString& cacheFolder)
{
    return QDir(cacheFolder).filePath(QStringLiteral("drags"));
}

// The folder of this run's drags, beside those of earlier runs.
const QString& thisRun()
{
    // Made on first use and the same until the process ends.
    static const QString run = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return run;
}

} // namespace

std::optional<QString> makePhotoDragFile(const QString& source, const QString& phoneName, const QString& cacheFolder)
{
    const QString drags = dragsIn(cacheFolder);
    const QString run = QDir(drags).filePath(thisRun());
    if (!files::ensurePrivateFolder(drags) || !files::ensureOwnedPrivateFolder(run))
        return std::nullopt;
    const QString folder = QDir(run).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // With a folder per drag, two photos of the same name can't collide.
    if (!files::ensureOwnedPrivateFolder(folder, true))
        return std::nullopt;
    const QString target = QDir(folder).filePath(IncomingFileShare::safeFileName(phoneName));
    // A hard link takes no second copy's space; if it fails, the copy is tried.
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0)
        return target;
    if (QFile::copy(source, target))
        return target;
    return std::nullopt;
}

void purgeEarlierPhotoDragFiles(const QString& cacheFolder)
{
    const QDir drags(dragsIn(cacheFolder));
    // Hidden and System also list dot files and broken links.
    const QStringList entries
        = drags.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry != thisRun())
            files::removeItem(drags.filePath(entry));
    }
}

} // namespace nimbrel
