/*
 * Checks the rules that turn a phone's folders and directory entries into a photo list, without a
 * server or a connection. They settle which folders are tried and in what order, which entries
 * count as photos, how those are dated and sorted, and how an id follows from a path. Entries are
 * built in memory, mapped, and compared as lists of names, so a wrong order fails as surely as a
 * wrong choice.
 */
#include "network/SFTPPhotoListing.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
namespace listing = nimbrel::SFTPPhotoListing;

namespace {

QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// A plain dated file of 10 bytes unless told otherwise. Passing std::nullopt gives an entry for
// which the server reported no time.
SFTPDirEntry file(const QString& name, std::optional<QDateTime> modified = at(1'700'000'000), qint64 size = 10)
{
    return {.name = name, .byteSize = size, .modifiedAt = modified};
}

// Keeps the order of the photos, so comparing names checks the sorting too.
QStringList namesOf(const QList<MappedPhoto>& photos)
{
    QStringList names;
    for (const MappedPhoto& photo : photos)
        names.append(photo.item.fileName);
    return names;
}

} // namespace

// For each root DCIM/Camera comes before DCIM, and the bare roots follow only after the camera
// folders of all roots. Trailing slashes and ".." are resolved first: /Pictures/../Pictures/Camera
// counts as /Pictures/Camera, which lies inside /Pictures and so leads the list.
TEST(SFTPPhotoListing, CandidateFoldersInOrder)
{
    const struct {
        std::optional<QString> photosRoot;
        QStringList roots;
        QStringList expected;
    } cases[] = {
        {std::nullopt, {u"/"_s}, {u"/DCIM/Camera"_s, u"/DCIM"_s, u"/"_s}},
        {std::nullopt,
         {u"/storage/emulated/0/"_s},
         {u"/storage/emulated/0/DCIM/Camera"_s, u"/storage/emulated/0/DCIM"_s, u"/storage/emulated/0"_s}},
        // A photos root that is the first root's camera folder is listed once, first.
        {u"/storage/emulated/0/DCIM/Camera"_s,
         {u"/storage/emulated/0"_s, u"/storage/ABCD-1234"_s},
         {u"/storage/emulated/0/DCIM/Camera"_s, u"/storage/emulated/0/DCIM"_s, u"/storage/ABCD-1234/DCIM/Camera"_s,
          u"/storage/ABCD-1234/DCIM"_s, u"/storage/emulated/0"_s, u"/storage/ABCD-1234"_s}},
        // Outside every root: ignored.
        {u"/data/secret"_s, {u"/Pictures"_s}, {u"/Pictures/DCIM/Camera"_s, u"/Pictures/DCIM"_s, u"/Pictures"_s}},
        // Relative roots and roots with control characters are no roots at all.
        {std::nullopt, {u"Pictures"_s, u"/bad\u0001"_s}, {}},
        {u"/Pictures/../Pictures/Camera"_s, {u"/Pictures"_s}, {u"/Pictures/Camera"_s, u"/Pictures/DCIM/Camera"_s,
                                                               u"/Pictures/DCIM"_s, u"/Pictures"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listing::candidateFolders(c.photosRoot, c.roots), c.expected) << c.roots.join(u',').toStdString();
}

TEST(SFTPPhotoListing, KeepsPhotosAndVideosOnly)
{
    // The link and the folder bear photo names, so only their flags can rule them out.
    SFTPDirEntry link = file(u"link.jpg"_s);
    link.isSymlink = true;
    SFTPDirEntry folder = file(u"x.jpg"_s);
    folder.isDirectory = true;
    // Two of the twelve entries remain. Extensions match in either case, while names that are
    // empty, dots, or hold a slash or a control character are dropped.
    const QList<SFTPDirEntry> entries {
        file(u"IMG_0001.JPG"_s, at(300)), file(u"clip.MOV"_s, at(200), 5000), file(u"notes.txt"_s),
        file(u"archive.zip"_s), file(u"README"_s), link, folder, file(u"."_s), file(u".."_s),
        file(u""_s), file(u"a/b.jpg"_s), file(u"bell\u0007.jpg"_s),
    };
    // The folder's trailing slash must not be doubled in the remote path, since the id is computed
    // from that path.
    const auto photos = listing::mapEntries(entries, u"/sd/DCIM/"_s, {u"/sd"_s}, at(1000));

    ASSERT_EQ(namesOf(photos), (QStringList {u"IMG_0001.JPG"_s, u"clip.MOV"_s}));
    EXPECT_EQ(photos[0].remotePath, u"/sd/DCIM/IMG_0001.JPG"_s);
    EXPECT_EQ(photos[0].item, (PhotoItem {.id = listing::photoId(u"/sd/DCIM/IMG_0001.JPG"_s),
                                          .fileName = u"IMG_0001.JPG"_s,
                                          .takenAt = at(300),
                                          .byteSize = 10,
                                          .hasPhoneMtime = true}));
    EXPECT_TRUE(photos[1].item.isVideo);
    EXPECT_EQ(photos[1].item.byteSize, 5000);
}

TEST(SFTPPhotoListing, OrdersNewestFirstAndDatesUntimedEntriesByTheListing)
{
    const QList<SFTPDirEntry> entries {file(u"old.jpg"_s, at(100)), file(u"a.jpg"_s, std::nullopt),
                                       file(u"new.jpg"_s, at(900)), file(u"b.jpg"_s, std::nullopt)};
    const auto photos = listing::mapEntries(entries, u"/p"_s, {u"/p"_s}, at(500));

    // Both untimed photos get the listing's time, 500, and so fall between 900 and 100. The tie is
    // broken by id, the greater first; as ids are digests, the expected order is worked out here.
    const QString a = listing::photoId(u"/p/a.jpg"_s);
    const QString b = listing::photoId(u"/p/b.jpg"_s);
    const QStringList untimed = a > b ? QStringList {u"a.jpg"_s, u"b.jpg"_s} : QStringList {u"b.jpg"_s, u"a.jpg"_s};
    EXPECT_EQ(namesOf(photos), QStringList {u"new.jpg"_s} + untimed + QStringList {u"old.jpg"_s});
    EXPECT_EQ(photos[1].item.takenAt, at(500));
    EXPECT_FALSE(photos[1].item.hasPhoneMtime);
}

TEST(SFTPPhotoListing, IdIsTheDigestOfThePath)
{
    // printf /DCIM/Camera/IMG_1.jpg | sha256sum
    EXPECT_EQ(listing::photoId(u"/DCIM/Camera/IMG_1.jpg"_s), u"sftp-cc986790bececedaa59b6fc7"_s);
    // Five characters of "sftp-" and 24 hex digits, which are 12 bytes of the digest, whatever the
    // length of the path.
    EXPECT_EQ(listing::photoId(u"/a.jpg"_s).size(), 29);
    EXPECT_NE(listing::photoId(u"/a.jpg"_s), listing::photoId(u"/b.jpg"_s));
}
