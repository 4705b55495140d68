/*
 * Picks the folder for received files and deletes items from it or from the app's own folders.
 * Deleting resolves the item's folder first and compares the result with the allowed roots, which
 * are resolved too.
 */
#include "state/ReceivedFilesDestination.h"

#include "base/Files.h"

#include <QDir>
#include <QFileInfo>

namespace nimbrel::ReceivedFilesDestination {

namespace {

// lstat's view: a dangling link still exists.
bool anythingAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool liesInside(const QString& canonicalPath, const QString& folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps "/a/Downloads2/x" from passing as inside "/a/Downloads", and the
    // folder itself does not count as inside. A root that does not exist holds nothing.
    return !root.isEmpty() && canonicalPath.startsWith(root + u'/');
}

} // namespace

std::optional<QString> containerFolder(const QString& dataFolder)
{
    return ensureAppFolder(dataFolder, QStringLiteral("Downloads"));
}

std::optional<Resolved> resolve(const Settings& settings, const QString& dataFolder)
{
    const QString chosen = settings.text(folderPathKey).value_or(QString());
    // This also refuses an empty setting, and a relative path, whose meaning would hang on the
    // working directory.
    if (QDir::isAbsolutePath(chosen) && QFileInfo(chosen).isDir())
        return Resolved {QUrl::fromLocalFile(chosen), Kind::userSelected};
    const auto container = containerFolder(dataFolder);
    if (!container)
        return std::nullopt;
    return Resolved {QUrl::fromLocalFile(*container), Kind::container};
}

bool removeFile(const QUrl& file, const Settings& settings, const AppFolders& folders)
{
    if (!file.isLocalFile())
        return false;
    // Cleaning drops a trailing slash, which would leave `fileName()` below empty.
    const QString path = QDir::cleanPath(file.toLocalFile());
    if (!anythingAt(path))
        return true;

    // The item itself is removed, not what a link points at, so its folder is
    // what must resolve to somewhere of ours.
    const QFileInfo item(path);
    const QString folder = item.dir().canonicalPath();
    if (folder.isEmpty())
        return false;
    // The last part stays unresolved: a link "x" in the folder is judged by where it lies, not by
    // its target.
    const QString canonicalPath = folder + u'/' + item.fileName();
    const auto destination = resolve(settings, folders.data);
    const bool ours = (destination && liesInside(canonicalPath, destination->url.toLocalFile()))
        || liesInside(canonicalPath, folders.data) || liesInside(canonicalPath, folders.cache);
    if (!ours)
        return false;

    return files::removeItem(path);
}

std::optional<QString> displayPath(const Settings& settings)
{
    auto path = settings.text(folderPathKey);
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

} // namespace nimbrel::ReceivedFilesDestination
