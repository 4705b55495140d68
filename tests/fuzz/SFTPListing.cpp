// A folder listing from the phone's SFTP server. The first line holds the
// roots the phone offered (tab-separated), the second the photos root, the
// third the listed folder (normalised, as every candidate is); each further
// line one entry as its attributes came: a type letter (f file, d folder,
// l link, - no permissions), its size and modification time ("-" when not
// sent), then its name.
#include "FuzzSupport.h"

#include "protocol/SFTPPath.h"
#include "network/SFTPPhotoListing.h"

#include <libssh/sftp.h>

using namespace nimbrel;

namespace {

sftp_attributes_struct attributesOf(const QByteArray& line, QByteArray& name)
{
    sftp_attributes_struct attributes {};
    const QList<QByteArray> fields = line.split('\t');
    const auto field = [&](qsizetype i) { return i < fields.size() ? fields[i] : QByteArray(); };
    const QByteArray type = field(0);
    if (type != "-") {
        attributes.flags |= SSH_FILEXFER_ATTR_PERMISSIONS;
        attributes.permissions = type == "d" ? 0x41ed : type == "l" ? 0xa1ff : 0x81a4;
    }
    if (field(1) != "-") {
        attributes.flags |= SSH_FILEXFER_ATTR_SIZE;
        attributes.size = field(1).toULongLong();
    }
    if (field(2) != "-") {
        attributes.flags |= SSH_FILEXFER_ATTR_ACMODTIME;
        attributes.mtime = uint32_t(field(2).toULongLong());
    }
    name = fields.mid(3).join('\t');
    attributes.name = name.data();
    return attributes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QList<QByteArray> lines = fuzz::bytes(data, size).split('\n');
    if (lines.size() < 3)
        return 0;
    const QStringList roots = QString::fromUtf8(lines[0]).split(u'\t', Qt::SkipEmptyParts);
    const std::optional<QString> photosRoot
        = lines[1].isEmpty() ? std::nullopt : std::optional(QString::fromUtf8(lines[1]));
    // Only folders in their normal form are listed.
    const std::optional<QString> folder = SFTPPath::normalized(QString::fromUtf8(lines[2]));

    const QStringList candidates = SFTPPhotoListing::candidateFolders(photosRoot, roots);
    for (const QString& candidate : candidates) {
        fuzz::require(SFTPPath::normalized(candidate) == candidate && SFTPPath::isInsideRoots(candidate, roots));
        fuzz::require(candidates.count(candidate) == 1);
    }

    if (!folder)
        return 0;
    QList<SFTPDirEntry> entries;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        QByteArray name;
        const SFTPDirEntry entry = SFTPPhotoListing::dirEntry(attributesOf(lines[i], name));
        fuzz::require(entry.byteSize >= 0 && !(entry.isDirectory && entry.isSymlink));
        entries.append(entry);
    }
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'777'000'000, Qt::UTC);
    const QList<MappedPhoto> photos = SFTPPhotoListing::mapEntries(entries, *folder, roots, now);
    fuzz::require(photos.size() <= entries.size());
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const MappedPhoto& photo = photos[i];
        fuzz::require(SFTPPath::isInsideRoots(photo.remotePath, roots));
        fuzz::require(SFTPPath::normalized(photo.remotePath) == photo.remotePath);
        fuzz::require(photo.remotePath.section(u'/', -1) == photo.item.fileName);
        fuzz::require(photo.item.id == SFTPPhotoListing::photoId(photo.remotePath));
        fuzz::require(i == 0 || photos[i - 1].item.takenAt >= photo.item.takenAt);
    }
    return 0;
}
