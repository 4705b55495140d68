/*
 * Checks how an import mark decides which photos still need copying, how it is stored, and how a
 * summary counts the items it selects. Items with a phone time are compared with a high-water
 * time, and items without one are remembered by id. `itemsToImport` makes the selection,
 * `starting` notes its dated items as pending, and `recording` then updates the mark after each
 * copy. Pending ids bring back items that the high-water time alone would hide.
 */
#include "model/PhotoImportMark.h"
#include "model/PhotoImportSummary.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime base(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// Builds an item at an offset in seconds from `base`; a negative offset lies before it. With
// `hasPhoneMtime` false the item still has a time, which sorts it but is not compared with the
// mark.
PhotoItem shot(const char* id, qint64 seconds, bool hasPhoneMtime = true, qint64 bytes = 100)
{
    return {.id = QString::fromUtf8(id), .takenAt = base.addSecs(seconds), .byteSize = bytes,
            .hasPhoneMtime = hasPhoneMtime};
}

QStringList ids(const QList<PhotoItem>& items)
{
    QStringList list;
    for (const PhotoItem& item : items)
        list.append(item.id);
    return list;
}

// Runs one import the way the hub does: oldest first, recording each copied
// item, and stopping after `stopAfter` items when given.
PhotoImportMark import(PhotoImportMark mark, const QList<PhotoItem>& library, const QSet<QString>& failing,
                       qsizetype stopAfter = -1)
{
    // The selection is made before `starting`, because its items are what the mark must remember
    // as pending.
    const QList<PhotoItem> selection = mark.itemsToImport(library);
    mark = mark.starting(selection);
    // The default `stopAfter` of -1 never equals the index, so the loop then runs through the
    // whole selection.
    for (qsizetype i = 0; i < selection.size() && i != stopAfter; ++i) {
        // A failed item is passed over without telling the mark, so a dated one stays pending and
        // an undated one stays out of the imported ids.
        if (!failing.contains(selection[i].id))
            mark = mark.recording(selection[i]);
    }
    return mark;
}

} // namespace

TEST(PhotoImportMark, SelectsWhatIsNewerThanTheMarkOldestFirst)
{
    const QList<PhotoItem> library {
        shot("c", 20),    shot("b", 20), shot("old", -1), shot("same", 0),
        shot("later", 0), shot("z-nomtime", -500, false), shot("a-nomtime", 900, false),
    };
    const PhotoImportMark empty;
    EXPECT_TRUE(empty.isEmpty());
    // An empty mark selects everything by time. Equal times fall back to the id, which puts
    // "later" before "same" at 0 seconds and "b" before "c" at 20.
    EXPECT_EQ(ids(empty.itemsToImport(library)),
              (QStringList {u"z-nomtime"_s, u"old"_s, u"later"_s, u"same"_s, u"b"_s, u"c"_s, u"a-nomtime"_s}));

    // The time test is strict: "later" and "same" lie exactly at the mark and are left out along
    // with "old". The undated items are judged by id alone, so "z-nomtime" is skipped as already
    // imported and "a-nomtime" is offered.
    const PhotoImportMark mark {.highWaterMtime = base, .importedNoMtimeIds = {u"z-nomtime"_s}};
    EXPECT_EQ(ids(mark.itemsToImport(library)), (QStringList {u"b"_s, u"c"_s, u"a-nomtime"_s}));
    // One millisecond past the mark is enough, so the comparison must not round to whole seconds.
    PhotoItem justAfter = shot("ms", 0);
    justAfter.takenAt = base.addMSecs(1);
    EXPECT_EQ(ids(mark.itemsToImport({justAfter})), QStringList {u"ms"_s});
}

TEST(PhotoImportMark, RecordingKeepsTheLatestTimeAndEachIdOnce)
{
    // Recording "b" at 10 seconds after "a" at 50 must not pull the high-water time back.
    PhotoImportMark mark = PhotoImportMark {}.recording(shot("a", 50)).recording(shot("b", 10));
    EXPECT_EQ(mark.highWaterMtime, base.addSecs(50));
    mark = mark.recording(shot("n", 0, false)).recording(shot("n", 0, false));
    EXPECT_EQ(mark.importedNoMtimeIds, QSet<QString> {u"n"_s});
    EXPECT_EQ(mark.highWaterMtime, base.addSecs(50));
    EXPECT_FALSE(mark.isEmpty());
}

// A high-water time alone would pass an older item that failed, or one of the
// same time that was never reached, once a newer item was copied.
TEST(PhotoImportMark, FailedOrUnreachedItemsAreOfferedAgain)
{
    const QList<PhotoItem> library {shot("first", 10), shot("second", 20), shot("third", 30),
                                    shot("nomtime", 5, false)};

    // "second" and "third" are copied and move the mark to 30 seconds. "first" at 10 is then below
    // it and returns only through the pending ids, while "nomtime" returns because its id was
    // never recorded.
    PhotoImportMark mark = import({}, library, {u"first"_s, u"nomtime"_s});
    EXPECT_EQ(mark.highWaterMtime, base.addSecs(30));
    EXPECT_EQ(ids(mark.itemsToImport(library)), (QStringList {u"nomtime"_s, u"first"_s}));

    // Copied on the next run, and then never offered again.
    mark = import(mark, library, {});
    EXPECT_TRUE(mark.itemsToImport(library).isEmpty());
    EXPECT_TRUE(mark.pendingIds.isEmpty());

    // Stopped after the first of two items with the same time.
    const QList<PhotoItem> twins {shot("twin-a", 40), shot("twin-b", 40)};
    // The library is already imported, so only the twins are selected and the run ends after
    // "twin-a". The mark now stands at 40 seconds, the time of "twin-b" too, which only its
    // pending id can bring back.
    mark = import(mark, library + twins, {}, 1);
    EXPECT_EQ(ids(mark.itemsToImport(library + twins)), QStringList {u"twin-b"_s});
}

TEST(PhotoImportMark, StoredFormReadsOldAndNewMarks)
{
    const auto emptyIds = PhotoImportMark::fromJson(R"({"importedNoMtimeIds":[]})");
    ASSERT_TRUE(emptyIds);
    EXPECT_TRUE(emptyIds->isEmpty());
    EXPECT_EQ(*emptyIds, PhotoImportMark {});

    // The stored time counts seconds from the start of 2001 in UTC, with fractions: 799000000.5 is
    // 9247 whole days plus 16:26:40.5. A repeated id collapses, an unknown key is ignored and a
    // missing `pendingIds` is accepted.
    const auto old
        = PhotoImportMark::fromJson(R"({"highWaterMtime":799000000.5,"importedNoMtimeIds":["a","a","b"],"x":1})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->highWaterMtime, QDateTime(QDate(2026, 4, 27), QTime(16, 26, 40, 500), Qt::UTC));
    EXPECT_EQ(old->importedNoMtimeIds, (QSet<QString> {u"a"_s, u"b"_s}));
    // A null time is as good as an absent one, but the id list must be present and hold only
    // strings, as the next cases show.
    EXPECT_TRUE(PhotoImportMark::fromJson(R"({"highWaterMtime":null,"importedNoMtimeIds":[]})"));

    // Unreadable input gives no mark at all, which a caller can tell apart from the valid but
    // empty mark above.
    for (const char* unreadable : {R"({})", R"({"importedNoMtimeIds":null})", R"({"importedNoMtimeIds":[1]})",
                                   R"({"highWaterMtime":"yesterday","importedNoMtimeIds":[]})",
                                   R"({"importedNoMtimeIds":[],"pendingIds":{}})", "[]", "not json"})
        EXPECT_FALSE(PhotoImportMark::fromJson(unreadable)) << unreadable;

    // Without pending items the written form is the old one.
    const PhotoImportMark plain {.highWaterMtime = base, .importedNoMtimeIds = {u"n"_s}};
    const QJsonObject written = QJsonDocument::fromJson(plain.toJson()).object();
    // `pendingIds` must be left out when empty, not written as an empty list. `keys()` returns
    // sorted names, so the order here says nothing about how they were written.
    EXPECT_EQ(written.keys(), (QStringList {u"highWaterMtime"_s, u"importedNoMtimeIds"_s}));
    EXPECT_EQ(PhotoImportMark::fromJson(plain.toJson()), plain);

    // Only "p" becomes pending. "q" has no phone time, so the high-water time can't hide it and
    // its absence from the imported ids is enough.
    const PhotoImportMark pending = plain.starting({shot("p", 1), shot("q", 2, false)});
    EXPECT_EQ(pending.pendingIds, QSet<QString> {u"p"_s});
    EXPECT_EQ(PhotoImportMark::fromJson(pending.toJson()), pending);
}

TEST(PhotoImportMark, SummaryCountsWhatAnImportWouldCopy)
{
    const QList<PhotoItem> library {shot("a", 10, true, 1000), shot("b", -10, true, 5), shot("n", 0, false, 20)};
    // Three items add up to 1000 + 5 + 20 = 1025 bytes. The last field is true for the empty mark
    // and false for the one below.
    EXPECT_EQ(PhotoImportSummary::of(library, {}), (PhotoImportSummary {3, 1025, true}));
    // "b" lies 10 seconds before the mark and drops out, leaving 1000 + 20 bytes.
    EXPECT_EQ(PhotoImportSummary::of(library, {.highWaterMtime = base}), (PhotoImportSummary {2, 1020, false}));
    // The sum stops at the largest `qint64`; a plain addition would overflow, which is undefined
    // for signed integers.
    const QList<PhotoItem> huge {shot("x", 1, true, std::numeric_limits<qint64>::max()), shot("y", 2, true, 10)};
    EXPECT_EQ(PhotoImportSummary::of(huge, {}).totalBytes, std::numeric_limits<qint64>::max());
}
