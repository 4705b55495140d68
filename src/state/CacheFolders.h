#pragma once

#include <QString>

#include <optional>

// The folders for payloads fetched from the phone, one per kind, directly in
// the app's cache folder. Their content may go at any time, and all of it
// goes when the phone is dropped.
namespace nimbrel {

namespace AlbumArtCache {
// "MprisAlbumArt", made (with the cache folder) when missing.
std::optional<QString> directory(const QString& cacheFolder);
// Deletes the folder and everything in it; a missing folder is fine.
void purge(const QString& cacheFolder);
} // namespace AlbumArtCache

namespace NotificationIconCache {
// "NotificationIcons"
std::optional<QString> directory(const QString& cacheFolder);
void purge(const QString& cacheFolder);
} // namespace NotificationIconCache

namespace MMSAttachmentCache {
// "MMSAttachments"
std::optional<QString> directory(const QString& cacheFolder);
void purge(const QString& cacheFolder);
} // namespace MMSAttachmentCache

} // namespace nimbrel
