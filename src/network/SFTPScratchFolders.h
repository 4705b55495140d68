#pragma once

#include <QString>

#include <optional>

// Where the photo browser writes what it fetches: "PhonePhotos" in the app's
// cache folder, holding a fresh "Thumbnails-<UUID>" per session, "FullRes"
// (copies for viewing, dragging and saving) and "Import" (copies for the
// photo import). Every folder is 0700 and ours; one that is not (a link, a
// folder of another user or with other modes) is refused, never used.
namespace nimbrel::SFTPScratchFolders {

// A new, empty thumbnail folder, or nothing when none can be made safely.
std::optional<QString> freshThumbnailFolder(const QString& cacheFolder);
// "Import" or "FullRes", made when missing; nothing when refused.
std::optional<QString> copiesFolder(const QString& cacheFolder, bool forImport);
// Removes everything above; links are removed, never followed.
void purge(const QString& cacheFolder);

} // namespace nimbrel::SFTPScratchFolders
