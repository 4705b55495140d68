/*
 * Maps each kind of fetched payload to a fixed folder name under the cache folder. Looking a
 * folder up creates it when missing, while purging deletes it whole, so a path obtained before a
 * purge may no longer exist and has to be looked up again.
 */
#include "state/CacheFolders.h"

#include "state/AppFolders.h"

#include "base/Files.h"

namespace nimbrel {

namespace {

// These names are both created and purged by the functions below; after a rename, a folder under
// the old name would no longer be purged.
const QString albumArt = QStringLiteral("MprisAlbumArt");
const QString notificationIcons = QStringLiteral("NotificationIcons");
const QString mmsAttachments = QStringLiteral("MMSAttachments");

// A link in the folder's place goes by itself: what it points at is not ours.
void purgeFolder(const QString& cacheFolder, const QString& name)
{
    files::removeItem(cacheFolder + u'/' + name);
}

} // namespace

std::optional<QString> AlbumArtCache::directory(const QString& cacheFolder)
{
    return ensureAppFolder(cacheFolder, albumArt);
}

void AlbumArtCache::purge(const QString& cacheFolder)
{
    purgeFolder(cacheFolder, albumArt);
}

std::optional<QString> NotificationIconCache::directory(const QString& cacheFolder)
{
    return ensureAppFolder(cacheFolder, notificationIcons);
}

void NotificationIconCache::purge(const QString& cacheFolder)
{
    purgeFolder(cacheFolder, notificationIcons);
}

std::optional<QString> MMSAttachmentCache::directory(const QString& cacheFolder)
{
    return ensureAppFolder(cacheFolder, mmsAttachments);
}

void MMSAttachmentCache::purge(const QString& cacheFolder)
{
    purgeFolder(cacheFolder, mmsAttachments);
}

} // namespace nimbrel
