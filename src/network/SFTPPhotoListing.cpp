/*
 * Turns what the SFTP server says about folders into the photo list, without any I/O of its own.
 * candidateFolders() gives the folders to try, dirEntry() converts one libssh entry, and
 * mapEntries() filters and sorts the converted entries of one folder, with photoId() naming them.
 */
#include "network/SFTPPhotoListing.h"

#include "model/PhotoExtensions.h"
#include "protocol/SFTPPath.h"

#include <QCryptographicHash>
#include <libssh/sftp.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace nimbrel::SFTPPhotoListing {

SFTPDirEntry dirEntry(const sftp_attributes_struct& attributes)
{
    SFTPDirEntry entry {.name = QString::fromUtf8(attributes.name)};
    if (attributes.flags & SSH_FILEXFER_ATTR_SIZE)
        entry.byteSize = qint64(std::min<uint64_t>(attributes.size, uint64_t(std::numeric_limits<qint64>::max())));
    if (attributes.flags & SSH_FILEXFER_ATTR_ACMODTIME)
        entry.modifiedAt = QDateTime::fromSecsSinceEpoch(qint64(attributes.mtime), Qt::UTC);
    if (attributes.flags & SSH_FILEXFER_ATTR_PERMISSIONS) {
        // The top four mode bits hold the file type: 0x41ED (a folder with mode 0755) masks to
        // 0x4000. Without permissions both flags stay false, and mapEntries() then goes by the
        // name.
        entry.isDirectory = (attributes.permissions & 0xF000) == 0x4000;
        entry.isSymlink = (attributes.permissions & 0xF000) == 0xA000;
    }
    return entry;
}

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
        // The roots "/storage/" and "/storage" both give "/storage/DCIM/Camera"; for "/" the base
        // is empty and the result "/DCIM/Camera".
        const QString base = root.endsWith(u'/') ? root.chopped(1) : root;
        offer(base + u"/DCIM/Camera"_s);
        offer(base + u"/DCIM"_s);
    }
    // A second loop, so that the DCIM folders of every root are offered before the bare roots.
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
        // When the server sent no time, takenAt is only a filler; hasPhoneMtime keeps the two
        // cases apart.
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
        // The id settles equal times, so their order does not depend on how the server listed the
        // entries.
        return a.item.id > b.item.id;
    });
    return photos;
}

QString photoId(const QString& remotePath)
{
    // The path is hashed, not the content: a file changed in place keeps its id. The 24 digits are
    // 96 bits of the digest.
    const QByteArray digest = QCryptographicHash::hash(remotePath.toUtf8(), QCryptographicHash::Sha256).toHex();
    return u"sftp-"_s + QString::fromLatin1(digest.left(24));
}

} // namespace nimbrel::SFTPPhotoListing
