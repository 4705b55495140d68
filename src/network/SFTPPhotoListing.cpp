#include "network/SFTPPhotoListing.h"

#include "model/PhotoExtensions.h"
#include "protocol/SFTPPath.h"

#include <QCryptographicHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace nimbrel::SFTPPhotoListing {

QStringList candidateFolders(const std::optional<QString>& photosRoot, const QStringList& roots)
{
    QStringList candidates;
    const auto offer = [&](const QString& path) {
        const auto normalized = SFTPPath::normalized(path);
        if (normalized && SFTPPath::isInsideRoots(*normalized, roots) && !candidates.contains(*normalized))
            candidates.append(*normalized);
    };
    if (photosRoot)
        offer(*photosRoot);
    for (const QString& root : roots) {
        const QString base = root.endsWith(u'/') ? root.chopped(1) : root;
        offer(base + u"/DCIM/Camera"_s);
        offer(base + u"/DCIM"_s);
    }
    for (const QString& root : roots)
        offer(root);
    return candidates;
}

QList<MappedPhoto> mapEntries(const QList<SFTPDirEntry>& entries, const QString& folder, const QStringList& roots,
                              const QDateTime& now)
{
    QList<MappedPhoto> photos;
    for (const SFTPDirEntry& entry : entries) {
        if (entry.isDirectory || entry.isSymlink)
            continue;
        const QString extension = PhotoExtensions::of(entry.name);
        const bool isVideo = PhotoExtensions::isVideo(extension);
        if (!isVideo && !PhotoExtensions::isImage(extension))
            continue;
        // child() refuses empty, ".", "..", "/" and control characters.
        const auto path = SFTPPath::child(folder, entry.name);
        if (!path || !SFTPPath::isInsideRoots(*path, roots))
            continue;
        PhotoItem item {
            .id = photoId(*path),
            .fileName = entry.name,
            .takenAt = entry.modifiedAt.value_or(now),
            .isVideo = isVideo,
            .byteSize = entry.byteSize,
            .hasPhoneMtime = entry.modifiedAt.has_value(),
        };
        photos.append({std::move(item), *path});
    }
    std::stable_sort(photos.begin(), photos.end(), [](const MappedPhoto& a, const MappedPhoto& b) {
        if (a.item.takenAt != b.item.takenAt)
            return a.item.takenAt > b.item.takenAt;
        return a.item.id > b.item.id;
    });
    return photos;
}

QString photoId(const QString& remotePath)
{
    const QByteArray digest = QCryptographicHash::hash(remotePath.toUtf8(), QCryptographicHash::Sha256).toHex();
    return u"sftp-"_s + QString::fromLatin1(digest.left(24));
}

} // namespace nimbrel::SFTPPhotoListing
