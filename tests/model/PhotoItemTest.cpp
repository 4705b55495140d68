/*
 * Checks the texts shown for a photo and for an import in progress, and the contents of the
 * built-in demo library. A `ManualClock` supplies the current time, so ages and offsets can be
 * compared exactly. The status line is worked out from the counts and flags in
 * `PhotoImportProgress` alone.
 */
#include "model/PhotoImportProgress.h"
#include "model/PhotoLibrary.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(PhotoItem, CaptionNamesTheKindAndAge)
{
    nimbrel::testing::ManualClock clock;
    // Ninety minutes round down to one hour.
    const PhotoItem video {.takenAt = clock.now().addSecs(-90 * 60), .isVideo = true};
    EXPECT_EQ(video.caption(clock), u"Video, 1h ago"_s);
    EXPECT_EQ((PhotoItem {.takenAt = clock.now().addSecs(600)}).caption(clock), u"Photo, now"_s);
}

TEST(PhotoItem, ImportStatusLine)
{
    // While running, the position is imported plus failed plus one, held to the total: 1 + 0 + 1
    // gives 2 of 4, and 3 + 1 + 1 is cut to 4 of 4. Without a file name the text says "item". A
    // cancelled run reports only what was imported, even if some items failed.
    const std::pair<PhotoImportProgress, const char*> cases[] = {
        {{.total = 0, .isFinished = true}, "Nothing new to import"},
        {{.total = 4, .imported = 1}, "Importing item (2 of 4)\u2026"},
        {{.total = 4, .imported = 3, .failed = 1, .currentFileName = u"IMG_1.jpg"_s},
         "Importing IMG_1.jpg (4 of 4)\u2026"},
        {{.total = 9, .imported = 2, .failed = 3, .isFinished = true, .wasCancelled = true},
         "Stopped - imported 2 of 9"},
        {{.total = 1, .imported = 1, .isFinished = true}, "Imported 1 item"},
        {{.total = 3, .imported = 2, .failed = 1, .isFinished = true},
         "Imported 2 items \u00b7 1 couldn't be imported"},
        {{.total = 3, .failed = 3, .isFinished = true}, "Couldn't import 3 items - try again"},
        {{.total = 1, .failed = 1, .isFinished = true}, "Couldn't import 1 item - try again"},
    };
    for (const auto& [progress, text] : cases)
        EXPECT_EQ(progress.statusText(), QString::fromUtf8(text));
}

TEST(PhotoItem, DemoLibraryIsReadyWithFifteenItemsNewestFirst)
{
    nimbrel::testing::ManualClock clock;
    const PhotoLibrary& demo = PhotoLibrary::demoLibrary(clock);
    EXPECT_EQ(demo.status, PhotoLibrary::Status(photo_library_status::Ready {}));
    ASSERT_EQ(demo.items.size(), 15);
    QSet<QString> ids;
    for (qsizetype i = 0; i < demo.items.size(); ++i) {
        const PhotoItem& item = demo.items[i];
        ids.insert(item.id);
        EXPECT_EQ(item.isVideo, i == 4 || i == 5);
        EXPECT_TRUE(item.fileName.endsWith(item.isVideo ? u".mp4"_s : u".jpg"_s));
        // Without a phone time, an import mark tracks the demo items by id instead of by the
        // high-water time.
        EXPECT_FALSE(item.hasPhoneMtime);
        EXPECT_TRUE(item.demoAssetName);
        // Only the photos have their sizes checked: whole steps of 100,000 bytes, from 2.1 to 5.1
        // million.
        if (!item.isVideo) {
            EXPECT_EQ(item.byteSize % 100'000, 0);
            EXPECT_GE(item.byteSize, 2'100'000);
            EXPECT_LE(item.byteSize, 5'100'000);
        }
        // Times must fall strictly, so two items may not share one. The first item has no
        // predecessor to compare with.
        if (i > 0) {
            EXPECT_LT(item.takenAt, demo.items[i - 1].takenAt);
        }
    }
    // The set drops duplicates, so a size of 15 shows that the ids are distinct.
    EXPECT_EQ(ids.size(), 15);
    EXPECT_EQ(demo.items.first().takenAt.secsTo(clock.now()), 900);
    // The newest item is 15 minutes old and the oldest 725 hours, which is 30 days and 5 hours.
    EXPECT_EQ(demo.items.last().takenAt.secsTo(clock.now()), 2'610'000);
    EXPECT_EQ(PhotoLibrary {}.status, PhotoLibrary::Status(photo_library_status::Idle {}));
}
