#include "state/CacheFolders.h"

#include "base/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(CacheFolders, EachKindHasItsFolderMadeOnDemand)
{
    nimbrel::testing::TempFolder temp;
    const QString cache = temp.file(u"cache/Nimbrel"_s); // not there yet
    EXPECT_EQ(AlbumArtCache::directory(cache), cache + u"/MprisAlbumArt"_s);
    EXPECT_EQ(NotificationIconCache::directory(cache), cache + u"/NotificationIcons"_s);
    EXPECT_EQ(MMSAttachmentCache::directory(cache), cache + u"/MMSAttachments"_s);
    EXPECT_EQ(nimbrel::testing::modeOf(cache), 0700);
    EXPECT_EQ(nimbrel::testing::modeOf(cache + u"/MprisAlbumArt"_s), 0700);

    // A second look finds the folder as it is.
    ASSERT_TRUE(files::writeAtomically(cache + u"/MprisAlbumArt/art-1.img"_s, "jpeg"));
    EXPECT_EQ(AlbumArtCache::directory(cache), cache + u"/MprisAlbumArt"_s);
    EXPECT_TRUE(QFileInfo::exists(cache + u"/MprisAlbumArt/art-1.img"_s));
}

TEST(CacheFolders, PurgingDeletesOneKindWithEverythingInIt)
{
    nimbrel::testing::TempFolder temp;
    const QString cache = temp.path();
    MMSAttachmentCache::purge(cache); // nothing there: nothing to do
    const QString art = *AlbumArtCache::directory(cache);
    ASSERT_TRUE(files::writeAtomically(art + u"/art-1.img"_s, "jpeg"));
    const QString icons = *NotificationIconCache::directory(cache);

    AlbumArtCache::purge(cache);
    EXPECT_FALSE(QFileInfo::exists(art));
    EXPECT_TRUE(QFileInfo::exists(icons));
    EXPECT_EQ(AlbumArtCache::directory(cache), art);
    EXPECT_TRUE(QDir(art).isEmpty());
}

TEST(CacheFolders, PurgingALinkedFolderLeavesWhatItPointsAt)
{
    nimbrel::testing::TempFolder temp;
    const QString cache = temp.file(u"cache"_s);
    const QString elsewhere = temp.file(u"elsewhere"_s);
    ASSERT_TRUE(QDir().mkpath(cache));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(files::writeAtomically(elsewhere + u"/keep"_s, "kept"));
    ASSERT_TRUE(QFile::link(elsewhere, cache + u"/NotificationIcons"_s));

    NotificationIconCache::purge(cache);
    EXPECT_FALSE(QFileInfo(cache + u"/NotificationIcons"_s).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere + u"/keep"_s));
}
