/*
 * Checks what is shown and decided about files passed between phone and desktop: extensions,
 * kinds, sizes, toast texts, and which received rows are new or unseen. Most tests are tables of
 * input and expected text run through one static or free function. The tests of received rows
 * build their lists around a fixed time, and the demo test uses a manual clock, so no result
 * depends on when the tests run.
 */
#include "model/FileTransfer.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(FileTransfer, NamesAttachmentsByTheirWholeMimeType)
{
    // Case is ignored, but otherwise the whole text must match: a parameter or a leading space
    // already gives the fallback dat, as does a type that is not listed.
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "dat"},
        {u"IMAGE/JPEG"_s, "jpg"},
        {u"image/jpeg; charset=binary"_s, "dat"},
        {u" image/png"_s, "dat"},
        {u"video/mpeg4"_s, "mp4"},
        {u"audio/mp4"_s, "m4a"},
        {u"video/3gpp2"_s, "3g2"},
        {u"text/x-vcard"_s, "vcf"},
        {u"application/pdf"_s, "dat"},
    };
    for (const auto& [type, extension] : cases)
        EXPECT_EQ(FileTransfer::fileExtension(type), QString::fromUtf8(extension)) << extension;
}

TEST(FileTransfer, KindFollowsTheLastExtension)
{
    // Only the text after the last dot of the last path part counts: backup.tar.gz goes by gz,
    // while dir.zip/notes has no extension and is a document.
    const std::pair<const char*, FileKind> cases[] = {
        {"PHOTO.JPG", FileKind::image},       {"README", FileKind::document},
        {"backup.tar.gz", FileKind::archive}, {"note.oga", FileKind::audio},
        {"logs.bz2", FileKind::archive},      {"clip.webm", FileKind::video},
        {"dir.zip/notes", FileKind::document}, {"/home/u/a.b/song.FLAC", FileKind::audio},
        {"trailing.", FileKind::document},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(fileKindForPath(QString::fromUtf8(name)), kind) << name;
    for (FileKind kind : allFileKinds)
        EXPECT_EQ(fromRawText<FileKind>(rawText(kind)), kind);
    EXPECT_FALSE(fromRawText<FileKind>(u"Image"));
}

TEST(FileTransfer, SizeTextRoundsToATenthWithinItsUnit)
{
    // Units step by 1024 and a zero decimal is dropped: 1536 / 1024 is 1.5, and 1075 / 1024 is
    // about 1.05 and shows as 1. The unit is chosen before rounding, so one byte short of a
    // megabyte reads 1024 KB. Negative sizes show as 0 B, and TB is the largest unit.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "0 B"},       {1023, "1023 B"},         {1024, "1 KB"},          {1536, "1.5 KB"},
        {1075, "1 KB"},    {1'048'575, "1024 KB"},    {1'048'576, "1 MB"},     {3'221'225'472, "3 GB"},
        {128'500'000, "122.5 MB"}, {std::numeric_limits<qint64>::max(), "8388608 TB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FileTransfer {.byteSize = bytes}.sizeText(), QString::fromUtf8(text)) << bytes;
}

TEST(FileTransfer, ToastTexts)
{
    // A count of zero reads like a single file.
    EXPECT_EQ(FileTransfer::receivedText(0), u"Received a file"_s);
    EXPECT_EQ(FileTransfer::receivedText(1), u"Received a file"_s);
    EXPECT_EQ(FileTransfer::receivedText(3), u"Received 3 files"_s);
    // A count of zero depends on the reason: not paired and failed have their own wording, offline
    // reads as one file, and busy has one text for whatever count.
    const std::tuple<ShareOutcomeReason, qint64, const char*> cases[] = {
        {ShareOutcomeReason::notPaired, 0, "No phone paired.  Nothing sent."},
        {ShareOutcomeReason::notPaired, 1, "No phone paired.  File not sent."},
        {ShareOutcomeReason::notPaired, 3, "No phone paired.  3 files not sent."},
        {ShareOutcomeReason::offline, 0, "Phone offline.  File not sent."},
        {ShareOutcomeReason::offline, 1, "Phone offline.  File not sent."},
        {ShareOutcomeReason::offline, 4, "Phone offline.  4 files not sent."},
        {ShareOutcomeReason::busy, 9, "Still sending files.  Try again in a moment."},
        {ShareOutcomeReason::failed, 0, "Nothing to send to your phone."},
        {ShareOutcomeReason::failed, 1, "Couldn't send a file to your phone."},
        {ShareOutcomeReason::failed, 2, "Couldn't send 2 files to your phone."},
    };
    for (const auto& [reason, count, text] : cases)
        EXPECT_EQ(FileTransfer::sendFailureText(reason, count), QString::fromUtf8(text));
}

TEST(FileTransfer, NewlyReceivedRowsAreNewFromThePhoneAndWithinTheWindow)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    const auto row = [&](const char* id, TransferDirection direction, qint64 secondsAgo) {
        return FileTransfer {
            .id = QString::fromUtf8(id), .direction = direction, .receivedAt = now.addSecs(-secondsAgo)};
    };
    const QList<FileTransfer> previous {row("old", TransferDirection::fromPhone, 10)};
    // A row exactly 90 seconds old is still new and one of 91 is not; a time 90 seconds ahead, as
    // from clocks that disagree, is accepted. Known ids and rows sent to the phone drop out, and
    // the rest keep their order.
    const QList<FileTransfer> current {
        row("edge", TransferDirection::fromPhone, 90),  row("old", TransferDirection::fromPhone, 10),
        row("sent", TransferDirection::toPhone, 0),     row("stale", TransferDirection::fromPhone, 91),
        row("future", TransferDirection::fromPhone, -90), row("fresh", TransferDirection::fromPhone, 1),
    };
    QStringList ids;
    for (const FileTransfer& transfer : FileTransfer::newlyReceived(previous, current, now, std::chrono::seconds(90)))
        ids.append(transfer.id);
    EXPECT_EQ(ids, (QStringList {u"edge"_s, u"future"_s, u"fresh"_s}));
    EXPECT_TRUE(FileTransfer::newlyReceived(previous, {}, now, std::chrono::seconds(90)).isEmpty());

    // Age plays no part here, so the stale row counts and five of the six rows are from the phone.
    // Of the seen ids below, only old and edge lower the count, since sent was not in it.
    EXPECT_EQ(FileTransfer::unseenReceivedCount(current, {}), 5);
    EXPECT_EQ(FileTransfer::unseenReceivedCount(current, {u"old"_s, u"sent"_s, u"edge"_s}), 3);
}

TEST(FileTransfer, DemoRowsAreMadeOnceNewestFirst)
{
    nimbrel::testing::ManualClock clock;
    const QList<FileTransfer>& rows = FileTransfer::demoTransfers(clock);
    ASSERT_EQ(rows.size(), 6);
    const qint64 minutesAgo[] = {2, 18, 63, 140, 400, 1600};
    for (int i = 0; i < 6; ++i) {
        // The ages rise from row to row, which is what makes the list newest first.
        EXPECT_EQ(rows[i].receivedAt.secsTo(clock.now()), minutesAgo[i] * 60);
        EXPECT_EQ(rows[i].kind, fileKindForPath(rows[i].fileName)) << rows[i].fileName.toStdString();
        EXPECT_FALSE(rows[i].localURL);
    }
    // Three gigabytes is more than a signed 32-bit integer can hold, so this also needs the size
    // to be 64 bits wide.
    EXPECT_EQ(rows[4].byteSize, 3'221'225'472);
    EXPECT_EQ(rows[4].direction, TransferDirection::toPhone);
    clock.advance(std::chrono::hours(1));
    EXPECT_EQ(&FileTransfer::demoTransfers(clock), &rows);
    // The row was 2 minutes old and the clock moved on by 60, so its stored time has not moved
    // with the clock.
    EXPECT_EQ(rows[0].receivedAt.secsTo(clock.now()), 62 * 60);
}
