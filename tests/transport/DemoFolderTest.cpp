/*
 * Checks the life of the demo's private folder. Building a DemoFolder removes leftovers but
 * creates nothing; path makes the folder when first asked and then repeats its answer; purge
 * deletes it, and the next path is new and empty.
 */
#include "transport/DemoFolder.h"

#include "base/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::modeOf;

TEST(DemoFolder, IsAPrivateFolderOfFreshNameInTheCacheFolder)
{
    nimbrel::testing::TempFolder temp;
    const QString cache = temp.file(u"cache/Nimbrel"_s); // made on first use
    DemoFolder folder(cache);
    EXPECT_FALSE(QFileInfo::exists(cache));

    const std::optional<QString> path = folder.path();
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).absolutePath(), cache);
    EXPECT_TRUE(QFileInfo(*path).fileName().startsWith(u"DemoPhone-"));
    EXPECT_EQ(modeOf(*path), 0700);
    EXPECT_EQ(modeOf(cache), 0700);
    EXPECT_EQ(folder.path(), path);

    ASSERT_TRUE(files::writeAtomically(*path + u"/demo-photo-1.jpg"_s, "jpeg"));
    folder.purge();
    EXPECT_FALSE(QFileInfo::exists(*path));
    const std::optional<QString> next = folder.path();
    ASSERT_TRUE(next);
    // A path kept from before the purge must not lead into the new folder.
    EXPECT_NE(next, path);
    EXPECT_TRUE(QDir(*next).isEmpty());
}

TEST(DemoFolder, PurgesWhatEarlierRunsLeftAndNothingElse)
{
    nimbrel::testing::TempFolder cache;
    const QString leftover = cache.file(u"DemoPhone-a1b2c3"_s);
    ASSERT_TRUE(files::ensurePrivateFolder(leftover));
    ASSERT_TRUE(files::writeAtomically(leftover + u"/demo-photo-1.jpg"_s, "jpeg"));
    // A neighbour in the same cache whose name lacks the DemoPhone- prefix, so the purge has to
    // leave it.
    const QString art = cache.file(u"MprisAlbumArt"_s);
    ASSERT_TRUE(files::ensurePrivateFolder(art));

    DemoFolder folder(cache.path());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_TRUE(QFileInfo::exists(art));
}

TEST(DemoFolder, GivesNothingWhereNoFolderCanBe)
{
    nimbrel::testing::TempFolder temp;
    // A plain file takes the place of the cache folder, so no directory can be made under it and
    // path gives nullopt.
    ASSERT_TRUE(files::writeAtomically(temp.file(u"cache"_s), "not a folder"));
    DemoFolder folder(temp.file(u"cache"_s));
    EXPECT_EQ(folder.path(), std::nullopt);
}
