/*
 * Drives the calls section through a fixture that holds the window, a settable clock and a
 * transport recording what is sent. Events are applied, the fixture is settled, and then the tests
 * look at shown texts, named buttons and the list of sent commands. That list accumulates, so a
 * test clears it before comparing it with the commands of its next step. The helpers above the
 * tests build missed calls and PNG bytes, including a PNG with a false size, which feed the
 * picture test.
 */
#include "model/RelativeAgeText.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/PictureTile.h"
#include "PaneFixture.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::PaneFixture;
namespace event = device_event;

namespace {

// Takes the thumbnail last, unlike CallEvent itself, so that it can default to none. A missing
// number or name is passed as std::nullopt, which is a different case from an empty string.
CallEvent missed(const QString& id, std::optional<QString> number, std::optional<QString> name, QDateTime at,
                 std::optional<QString> thumbnail = std::nullopt)
{
    return CallEvent {id, CallEvent::Kind::missed, std::move(number), std::move(name), std::move(thumbnail), at};
}

// Encodes a real one-colour picture in memory, so the tests need no image files on disk.
QByteArray pngOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The buffer writes straight into the byte array, which therefore has to be declared first and
    // outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Overwrites four existing bytes, most significant first, as PNG stores its integers. The shifts
// run 24, 16, 8, 0, so 60,000 (0x0000EA60) becomes 00 00 EA 60. The array must already reach at
// least to at + 3.
void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// A PNG whose header, checksum and all, claims a picture of that size, with nothing behind it.
QByteArray claimedPng(quint32 width, quint32 height)
{
    // Starts from a valid one-pixel PNG, so that the signature and chunk layout are right and only
    // the size is false.
    QByteArray bytes = pngOf({1, 1}, Qt::red);
    // A PNG opens with an 8-byte signature, then a 4-byte chunk length and the 4-byte type IHDR at
    // offset 12. Its data therefore begins at 16, with the width first and the height at 20.
    putBigEndian(bytes, 16, width);
    putBigEndian(bytes, 20, height);
    // The checksum must be recomputed after the size is patched. With the old one a decoder could
    // reject the header as corrupt before it ever looked at the claimed size, and the test would
    // prove nothing about huge pictures.
    quint32 crc = 0xffffffff;
    // Covers bytes 12 to 28: 4 of type and 13 of data. The length field before them is not part of
    // a PNG checksum, and the checksum itself sits at 29.
    for (qsizetype i = 12; i < 29; ++i) { // the chunk's type and data
        crc ^= quint8(bytes[i]);
        // Bitwise CRC-32, low bit first. The subtraction yields a mask of all ones when the low
        // bit is set and zero otherwise, so the polynomial is mixed in without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // CRC-32 ends by inverting the register, which matches its all-ones start.
    putBigEndian(bytes, 29, ~crc);
    return bytes;
}

} // namespace

TEST(CallsPane, ShowsEachStateAndSendsExactlyItsCommands)
{
    PaneFixture f;
    f.openOn(AppSection::calls);
    EXPECT_TRUE(f.shows(u"Mum"_s));
    EXPECT_TRUE(f.shows(u"+44 7700 900987"_s)) << "a caller without a name shows the number";
    EXPECT_TRUE(f.shows(u"42m ago"_s));
    EXPECT_TRUE(f.shows(u"3h ago"_s));
    EXPECT_FALSE(f.pane().findChild<CallCue*>()) << "nothing rings";
    EXPECT_TRUE(f.shows(u"Nimbrel alerts you to calls and mutes the ringer.  Answering, declining, and dialing happen "
                        u"on your phone."_s));
    EXPECT_FALSE(f.shows(u"Phone offline - muting will resume when it reconnects."_s));
    f.screenshot(u"calls-light"_s);

    // Two clicks are two commands; the pane neither merges nor confirms.
    IconButton* dismiss = f.named<IconButton>(u"Dismiss missed call from Mum"_s);
    // Stops the test here when the button is missing, because the next lines dereference the
    // pointer.
    ASSERT_TRUE(dismiss);
    EXPECT_EQ(dismiss->toolTip(), u"Remove this missed call from the list");
    f.click(dismiss);
    f.click(dismiss);
    EXPECT_EQ(f.transport.sentCommands,
              (QList<DeviceCommand> {device_command::DismissMissedCall {u"m1"_s}, device_command::DismissMissedCall {u"m1"_s}}));
    // Drops the two dismissals so that the comparison below sees just the clear command.
    f.transport.sentCommands.clear();
    f.click(f.named<IconButton>(u"Clear calls"_s));
    EXPECT_EQ(f.transport.sentCommands, (QList<DeviceCommand> {device_command::ClearCallHistory {}}));

    // A ringing call, with the phone offline: the cue's mute waits, the offline line says why.
    f.transport.sentCommands.clear();
    // A copy of the fixture's telephony state, so the missed calls stay in place while a current
    // call is added.
    TelephonyState ringing = f.world.telephony;
    ringing.currentCall = CallEvent {u"call-current"_s, CallEvent::Kind::ringing, u"+44 7700 900123"_s, std::nullopt,
                                     std::nullopt, f.clock.now()};
    f.apply(event::CallsUpdated {ringing});
    f.apply(event::ReachabilityChanged {false});
    f.settle();
    CallCue* cue = f.pane().findChild<CallCue*>();
    ASSERT_TRUE(cue);
    EXPECT_FALSE(cue->muteButton()->isEnabled());
    EXPECT_TRUE(f.shows(u"Phone offline - muting will resume when it reconnects."_s));
    f.screenshot(u"calls-ringing-offline-light"_s);
    f.apply(event::ReachabilityChanged {true});
    // Looked up afresh below, since the earlier pointer need not survive the pane's reaction to
    // the new state.
    f.settle();
    cue = f.pane().findChild<CallCue*>();
    ASSERT_TRUE(cue && cue->muteButton()->isEnabled());
    f.click(cue->muteButton());
    EXPECT_EQ(f.transport.sentCommands, (QList<DeviceCommand> {device_command::MuteRinger {}}));
    f.click(f.pane().findChild<CallCue*>()->dismissButton());
    // Compares the last entry alone, because the mute command from the step before is still in the
    // list.
    EXPECT_EQ(f.transport.sentCommands.last(), DeviceCommand(device_command::DismissCurrentCall {}));

    // Nothing left: the empty state, and no trash.
    f.apply(event::CallsUpdated {TelephonyState {}});
    f.settle();
    EXPECT_TRUE(f.shows(u"No Recent Calls"_s));
    EXPECT_FALSE(f.named<IconButton>(u"Clear calls"_s));
    f.screenshot(u"calls-empty-light"_s);
}

TEST(CallsPane, WithoutAPhoneOffersPairingAndTheDemo)
{
    // Each pass builds its own fixture, so the switch to the pairing section in one theme cannot
    // leak into the next.
    for (bool dark : {false, true}) {
        PaneFixture f;
        f.openOn(AppSection::calls, dark, false);
        EXPECT_TRUE(f.shows(u"No Device Connected"_s));
        EXPECT_TRUE(f.shows(u"Pair an Android phone to see incoming and missed calls here."_s));
        EXPECT_FALSE(f.named<IconButton>(u"Clear calls"_s));
        ASSERT_TRUE(f.named<KitButton>(u"Pair a Device"_s));
        EXPECT_TRUE(f.named<KitButton>(u"Explore a Demo Device"_s));
        f.click(f.named<KitButton>(u"Pair a Device"_s));
        EXPECT_EQ(f.state().shownSection(), AppSection::pairing);
        // The click above has left the calls section, so it is selected again before the picture
        // is taken.
        if (dark) {
            f.state().select(AppSection::calls);
            f.settle();
            f.screenshot(u"calls-no-device-dark"_s);
        }
    }
}

TEST(CallsPane, APhotoIsTheFirstThatDecodesAndBadOnesLeaveTheChip)
{
    for (bool dark : {false, true}) {
        PaneFixture f;
        f.openOn(AppSection::calls, dark);
        // The call times below are offsets from the fixture's clock rather than the real one,
        // which keeps the age texts exact at their limits.
        const QDateTime now = f.clock.now();
        // The number is stored in international form while call \"a\" uses the national one, so
        // finding this contact also shows that the two forms match.
        f.apply(event::ContactsUpdated {ContactDirectory({
            {.uid = u"ana"_s, .name = u"Ana Souza"_s, .numbers = {u"+44 7700 900214"_s}, .avatar = pngOf({90, 60}, Qt::darkGreen)},
        })});
        const QString long10k = QString(10'000, u'W');
        // Five calls, one for each picture case: undecodable text, valid Base64 of something that
        // is no picture, a PNG with a false size, a good PNG, and no thumbnail. The times sit on
        // the edges of the age texts: 1,439 minutes is still 23 hours, 1,440 is one day.
        f.apply(event::CallsUpdated {TelephonyState {.missedCalls = {
            // Junk thumbnail, the contact's photo stands in; the phone repeats the number as a name.
            missed(u"a"_s, u"07700 900214"_s, u"07700 900214"_s, now.addSecs(30), u"!!not base64!!"_s),
            missed(u"b"_s, u"+1 555 0100"_s, u"<b>&Delete</b> \u05e9\u05dc\u05d5\u05dd"_s, now.addSecs(-59),
                   QString::fromLatin1(QByteArray("plain text, not a picture").toBase64())),
            missed(u"c"_s, std::nullopt, long10k, now.addSecs(-60 * 59),
                   QString::fromLatin1(claimedPng(60'000, 60'000).toBase64())),
            missed(u"d"_s, u"+1 555 0199"_s, std::nullopt, now.addSecs(-60 * 1439),
                   QString::fromLatin1(pngOf({40, 40}, Qt::blue).toBase64())),
            missed(u"e"_s, std::nullopt, std::nullopt, now.addSecs(-60 * 1440)),
        }}});
        // The photo counts below depend on decoding being finished, so this must come before them.
        f.decodeAll();

        EXPECT_TRUE(f.shows(u"Ana Souza"_s));
        EXPECT_TRUE(f.shows(u"<b>&Delete</b> \u05e9\u05dc\u05d5\u05dd"_s)) << "markup and & show as typed";
        EXPECT_TRUE(f.shows(u"Unknown caller"_s));
        const QStringList ages = f.shownTexts();
        for (const char* age : {"now", "59m ago", "23h ago", "1d ago"})
            EXPECT_TRUE(ages.contains(QString::fromLatin1(age))) << age;
        EXPECT_EQ(ages.count(u"now"_s), 2) << "a future time and 59 seconds both read now";

        // Photos: the contact's (under junk) and the call's own; junk, text and a claimed giant leave the chip.
        int photos = 0;
        int chips = 0;
        // Sorts the tiles by what they show: calls \"a\" and \"d\" have a photo, while \"b\",
        // \"c\" and \"e\" keep the chip.
        for (PictureTile* tile : f.pane().findChildren<PictureTile*>())
            ++(tile->showsPicture() ? photos : chips);
        EXPECT_EQ(photos, 2);
        EXPECT_EQ(chips, 3);
        // The limit is 1 MiB. At four bytes a pixel the claimed picture would take 14.4 GB, while
        // the two small real ones fit easily.
        EXPECT_LT(f.images().cachedBytes(), 1 << 20) << "nothing of the claimed 60,000 x 60,000 was allocated";
        // The row of 10,000 characters stays inside the window.
        for (TextLabel* label : f.pane().findChildren<TextLabel*>())
            EXPECT_LE(label->width(), f.pane().width()) << label->text().left(20).toStdString();
        f.screenshot(dark ? u"calls-bad-input-dark"_s : u"calls-bad-input-light"_s, long10k);
    }
}
