/*
 * Makes and removes the folders that hold fetched photos, all below "PhonePhotos". Both makers go
 * through base() first, so a refused parent folder stops them before anything is made inside it.
 */
#include "network/SFTPScratchFolders.h"

#include "base/Files.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace nimbrel::SFTPScratchFolders {

namespace {

std::optional<QString> base(const QString& cacheFolder)
{
    const QString folder = cacheFolder + u"/PhonePhotos"_s;
    // Outer folder first, since the second lies inside it.
    if (!files::ensurePrivateFolder(cacheFolder) || !files::ensureOwnedPrivateFolder(folder))
        return std::nullopt;
    return folder;
}

} // namespace

std::optional<QString> freshThumbnailFolder(const QString& cacheFolder)
{
    const auto parent = base(cacheFolder);
    if (!parent)
        return std::nullopt;
    // The random UUID keeps sessions apart, so one session's folder can go without touching
    // another's.
    const QString folder = *parent + u"/Thumbnails-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (!files::ensureOwnedPrivateFolder(folder, true))
        return std::nullopt;
    return folder;
}

std::optional<QString> copiesFolder(const QString& cacheFolder, bool forImport)
{
    const auto parent = base(cacheFolder);
    if (!parent)
        return std::nullopt;
    const QString folder = *parent + (forImport ? u"/Import"_s : u"/FullRes"_s);
    if (!files::ensureOwnedPrivateFolder(folder))
        return std::nullopt;
    return folder;
}

void purge(const QString& cacheFolder)
{
    // Takes the thumbnails and both copy folders at once; the cache folder itself stays.
    files::removeItem(cacheFolder + u"/PhonePhotos"_s);
}

} // namespace nimbrel::SFTPScratchFolders
