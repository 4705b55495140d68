/*
 * Builds demo phone worlds from a hand-driven clock, feeds them device commands or media actions,
 * and compares what comes out with the samples or with a copy edited by hand. The clock is not
 * advanced in these tests, so samples built from it again equal the ones already in the world.
 * Where whole worlds are compared, the check also proves that nothing besides the expected fields
 * moved. Media actions take their time as plain seconds, so the tests can move time on without the
 * clock.
 */
#include "transport/DemoWorld.h"

#include "support/Ids.h"
#include "support/ManualClock.h"
#include "transport/DemoPhones.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::idsOf;

namespace command = device_command;

namespace {

// Keeps the milliseconds as a fraction, in the unit the players' position stamps use: 1500 ms
// becomes 1.5.
double secondsOf(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

// An id that is not in the list answers -1 and not 0, so a thread that has vanished cannot pass
// for one that was read.
qint64 unreadOf(const DemoWorld& world, const QString& id)
{
    for (const MessageThread& thread : world.threads) {
        if (thread.id == id)
            return thread.unreadCount;
    }
    return -1;
}

} // namespace

TEST(DemoWorld, StartsFromTheSamples)
{
    nimbrel::testing::ManualClock clock;
    const DemoWorld world = DemoWorld::fresh(clock);
    EXPECT_EQ(world.notifications, PhoneNotification::demoSamples(clock));
    // The media sample is built without a clock, so its position has no current stamp. A fresh
    // world stamps the first player with the clock's time, and the expected value has to do the
    // same before the two can be equal.
    MediaState playingSinceNow = MediaState::demo();
    playingSinceNow.players[0].positionAsOf = secondsOf(clock.now());
    EXPECT_EQ(world.media, playingSinceNow);
    EXPECT_EQ(world.telephony, TelephonyState::demo(clock));
    EXPECT_EQ(world.files, FileTransfer::demoTransfers(clock));
    EXPECT_EQ(world.photos, PhotoLibrary::demoLibrary(clock));
    EXPECT_EQ(world.threads, MessageThread::demoThreads(clock));
    EXPECT_EQ(world.clipboard, ClipboardItem::demoHistory(clock));
    EXPECT_EQ(world.trackIndex, 0);
}

// Whatever was edited, a pairing puts the demo phone back as it started.
TEST(DemoWorld, APairingBringsEverythingBack)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    const DemoWorld fresh = world;
    const QString player = world.media.players[0].name;
    // The edits reach threads, notifications, file rows, calls and media, so a part that pairing
    // forgot to restore would show in the last comparison. The Next also moves the track row from
    // 0 to 1.
    for (const DeviceCommand& edit : QList<DeviceCommand> {
             command::HideThreadsLocally {{u"m-mum"_s, u"m-maya"_s}}, command::MarkThreadReadLocally {u"m-jonas"_s},
             command::DismissNotification {world.notifications[0].id}, command::ClearFileRowsLocally {},
             command::ClearCallHistory {}, command::MediaControl {player, media_action::Next {}},
             command::MediaControl {player, media_action::SetVolume {10}}})
        world.apply(edit, clock);
    // Without this check the final comparison would pass just as well if none of the edits had
    // done anything.
    ASSERT_NE(world, fresh);
    EXPECT_EQ(world.trackIndex, 1);

    world.apply(command::RequestPair {demoPhones()[0]}, clock);
    EXPECT_EQ(world, fresh);
}

// Unhiding brings back sample threads only, and the list stays newest first
// whatever order they come back in.
TEST(DemoWorld, UnhiddenThreadsComeBackInDateOrder)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    const QStringList samples = idsOf(world.threads);
    // Sixty seconds newer than the first sample, yet appended at the end, so only a real sort by
    // date can bring it to the front.
    MessageThread newest {.id = u"77"_s, .receivedAt = world.threads[0].receivedAt.addSecs(60), .unreadCount = 3};
    world.threads.append(newest); // out of order until the next insertion

    // Three samples go and one returns. Putting m-leo back also moves 77 from the end to the
    // front, which shows that an insertion orders the whole list and not just the thread it adds.
    // m-mum and m-jonas stay hidden.
    world.apply(command::HideThreadsLocally {{u"m-mum"_s, u"m-jonas"_s, u"m-leo"_s}}, clock);
    world.apply(command::UnhideThreadLocally {u"m-leo"_s}, clock);
    EXPECT_EQ(idsOf(world.threads),
              (QStringList {u"77"_s, u"m-maya"_s, u"m-climb"_s, u"m-food"_s, u"m-trip"_s, u"m-leo"_s}));

    // Of the three ids only m-jonas has an effect: m-nobody is no sample, and m-leo is already
    // listed and must not appear twice.
    world.apply(command::UnhideThreadsLocally {{u"m-jonas"_s, u"m-nobody"_s, u"m-leo"_s}}, clock);
    EXPECT_EQ(idsOf(world.threads),
              (QStringList {u"77"_s, u"m-maya"_s, u"m-jonas"_s, u"m-climb"_s, u"m-food"_s, u"m-trip"_s, u"m-leo"_s}));

    const DemoWorld before = world;
    world.apply(command::UnhideThreadLocally {u"m-nobody"_s}, clock);
    EXPECT_EQ(world, before);

    // At this point m-mum is still hidden from the first step, so unhiding all has a sample to
    // restore as well as a foreign thread to leave out.
    world.apply(command::HideThreadLocally {u"77"_s}, clock);
    world.apply(command::UnhideAllThreadsLocally {}, clock);
    EXPECT_EQ(idsOf(world.threads), samples); // the thread that is no sample does not come back
}

TEST(DemoWorld, ReadMarksAndTheirUndoing)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    world.threads.append(MessageThread {.id = u"77"_s, .unreadCount = 3});
    ASSERT_EQ(unreadOf(world, u"m-maya"_s), 2);

    struct Case {
        DeviceCommand mark;
        QString thread;
        qint64 unread;
    };
    // The cases run in order on one world, so later ones start from what earlier ones left.
    // Marking unread keeps a count that is already above zero (3 stays 3, 2 stays 2) and raises a
    // zero to 1; marking read sets the count to 0 for samples and other threads alike.
    const Case cases[] = {
        {command::MarkThreadUnreadLocally {u"77"_s}, u"77"_s, 3},
        {command::MarkThreadUnreadLocally {u"m-maya"_s}, u"m-maya"_s, 2},
        {command::MarkThreadUnreadLocally {u"m-jonas"_s}, u"m-jonas"_s, 1},
        {command::MarkThreadReadLocally {u"m-maya"_s}, u"m-maya"_s, 0},
        {command::MarkThreadReadLocally {u"77"_s}, u"77"_s, 0},
    };
    for (const Case& c : cases) {
        world.apply(c.mark, clock);
        EXPECT_EQ(unreadOf(world, c.thread), c.unread) << c.thread.toStdString();
    }

    // Clearing the overrides puts the samples' own counts back: m-maya goes from 0 to 2, and
    // m-jonas from the 1 it was given to 0.
    world.apply(command::ClearReadOverridesLocally {}, clock);
    EXPECT_EQ(unreadOf(world, u"m-maya"_s), 2);
    EXPECT_EQ(unreadOf(world, u"m-jonas"_s), 0);
    EXPECT_EQ(unreadOf(world, u"77"_s), 0); // no sample to go back to
}

// The world's own thread first, then the sample of that id, then the fallback.
TEST(DemoWorld, ConversationsComeFromTheScript)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    // A copy taken before any edit, so it keeps the sample's unread count of 2 after the world's
    // own thread is marked read and then hidden.
    const MessageThread maya = world.threads[0];
    ASSERT_EQ(maya.id, u"m-maya"_s);

    world.apply(command::MarkThreadReadLocally {maya.id}, clock);
    MessageThread readMaya = maya;
    readMaya.unreadCount = 0;
    EXPECT_EQ(world.conversation(maya.id, clock), Message::demoMessages(readMaya));
    // The script depends on the unread count. If both versions gave the same messages, the checks
    // around this one could not tell whether the world's thread or the sample was used.
    EXPECT_NE(Message::demoMessages(readMaya), Message::demoMessages(maya));

    world.apply(command::HideThreadLocally {maya.id}, clock);
    EXPECT_EQ(world.conversation(maya.id, clock), Message::demoMessages(maya));
    EXPECT_EQ(world.conversation(u"42"_s, clock), Message::demoConversation(clock));

    // One conversation carries a photo and a clip, each with a preview that decodes.
    const QList<Message> trip = world.conversation(u"m-trip"_s, clock);
    // With two messages at least, the first and the last are different ones, so the photo and the
    // clip are checked separately.
    ASSERT_GE(trip.size(), 2);
    ASSERT_EQ(trip.first().attachments.size(), 1);
    ASSERT_EQ(trip.last().attachments.size(), 1);
    EXPECT_EQ(trip.first().attachments[0].mime, u"image/jpeg");
    EXPECT_EQ(trip.last().attachments[0].mime, u"video/x-msvideo");
    for (const Message& message : {trip.first(), trip.last()}) {
        EXPECT_TRUE(message.attachments[0].partId && message.attachments[0].uniqueIdentifier);
        // Data that does not decode gives a null image of width 0, so the width also proves that
        // the decoding worked.
        EXPECT_EQ(QImage::fromData(*message.attachments[0].thumbnail).width(), 320);
    }
}

TEST(DemoWorld, DismissingTheCurrentCallKeepsTheMissedOnes)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    // Sets a call of the test's own, so there is one to dismiss whatever the samples hold.
    world.telephony.currentCall = CallEvent {.id = u"call-current"_s, .phoneNumber = u"+44 7700 900555"_s};
    world.apply(command::DismissCurrentCall {}, clock);
    EXPECT_EQ(world.telephony, (TelephonyState {std::nullopt, TelephonyState::demo(clock).missedCalls}));
}

// Each control as the phone would report it back: the time stamps a position.
TEST(DemoWorld, MediaControlsChangeThePlayerAsAPhoneWould)
{
    nimbrel::testing::ManualClock clock;
    const DemoWorld fresh = DemoWorld::fresh(clock);
    const QString music = fresh.media.players[0].name;
    const double now = secondsOf(clock.now());
    const QList<DemoTrack>& tracks = MediaState::demoTracks();
    // Builds the edit expected after a change of track: the row's details, playing from 0 and
    // stamped now. The row is captured by value because the returned function runs after this
    // call's parameter is gone; the tracks and the time belong to the test and outlive it.
    const auto onTrack = [&](qsizetype row) {
        return [&, row](DemoWorld& w) {
            MediaPlayer& p = w.media.players[0];
            p.title = tracks[row].title;
            p.artist = tracks[row].artist;
            p.album = tracks[row].album;
            p.lengthMs = tracks[row].lengthMs;
            p.isPlaying = true;
            p.positionMs = 0;
            p.positionAsOf = now;
            w.trackIndex = row;
        };
    };

    // The change is made to a copy of the fresh world, and an empty one states that the action
    // must leave everything as it was.
    struct Case {
        const char* name;
        QString player;
        MediaAction action;
        std::function<void(DemoWorld&)> change;
    };
    // Volumes are held to 0 through 100, so 120 gives 100 and -5 gives 0. Previous from row 0
    // wraps to row 2, the last of three. Pausing alters only the playing flag here, because the
    // fresh position was stamped at this same moment and no time has run since.
    const Case cases[] = {
        {"volume above the top", music, media_action::SetVolume {120},
         [](DemoWorld& w) { w.media.players[0].volume = 100; }},
        {"volume below zero", music, media_action::SetVolume {-5}, [](DemoWorld& w) { w.media.players[0].volume = 0; }},
        {"seek", music, media_action::Seek {5'000},
         [&](DemoWorld& w) {
             w.media.players[0].positionMs = 5'000;
             w.media.players[0].positionAsOf = now;
         }},
        {"play while playing", music, media_action::Play {}, [](DemoWorld&) {}},
        {"pause", music, media_action::Pause {}, [](DemoWorld& w) { w.media.players[0].isPlaying = false; }},
        {"play-pause while playing", music, media_action::PlayPause {},
         [](DemoWorld& w) { w.media.players[0].isPlaying = false; }},
        {"stop", music, media_action::Stop {},
         [&](DemoWorld& w) {
             w.media.players[0].isPlaying = false;
             w.media.players[0].positionMs = 0;
             w.media.players[0].positionAsOf = now;
         }},
        {"next", music, media_action::Next {}, onTrack(1)},
        {"previous from the first track", music, media_action::Previous {}, onTrack(2)},
        {"refresh", music, media_action::Refresh {}, [](DemoWorld&) {}},
        {"next on an unknown player", u"Radio"_s, media_action::Next {}, [](DemoWorld&) {}},
        {"pause an unknown player", u"Radio"_s, media_action::Pause {}, [](DemoWorld&) {}},
    };
    for (const Case& c : cases) {
        DemoWorld world = fresh;
        world.applyMediaAction(c.player, c.action, now);
        DemoWorld expected = fresh;
        c.change(expected);
        EXPECT_EQ(world, expected) << c.name;
    }
}

// As a phone's player: the position runs on while it plays, from the moment
// it was reported, and a pause holds it where it was.
TEST(DemoWorld, ThePositionRunsWhilePlayingAndStandsWhilePaused)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    const QString music = world.media.players[0].name;
    const double start = secondsOf(clock.now());
    // Asks for the position at a number of seconds after the start. It only reads, so looking
    // ahead does not disturb the state that the next action works on.
    const auto at = [&](double seconds) { return world.media.players[0].position(start + seconds); };
    EXPECT_EQ(at(0), 63'000);
    EXPECT_EQ(at(10), 73'000);
    // The pause has to store the ten seconds played so far: 63 000 + 10 000 = 73 000, which is
    // still the answer thirty seconds later.
    world.applyMediaAction(music, media_action::Pause {}, start + 10);
    EXPECT_EQ(at(40), 73'000);
    // Playing resumes from 73 000 at second 40, so second 45 gives 78 000; the thirty paused
    // seconds do not count.
    world.applyMediaAction(music, media_action::PlayPause {}, start + 40);
    EXPECT_EQ(at(45), 78'000);
    // At second 50 the position is 83 000, and five seconds more make 88 000. Stamping the time
    // anew without adding the ten seconds already played would give 78 000.
    world.applyMediaAction(music, media_action::Play {}, start + 50);
    EXPECT_EQ(at(55), 88'000) << "a play while playing keeps the position running";
}

// One track row for all players; three steps go round.
TEST(DemoWorld, TracksGoRoundForAllPlayers)
{
    nimbrel::testing::ManualClock clock;
    DemoWorld world = DemoWorld::fresh(clock);
    const QString music = world.media.players[0].name;
    const QString podcasts = world.media.players[1].name;
    const QList<DemoTrack>& tracks = MediaState::demoTracks();
    ASSERT_EQ(tracks.size(), 3);

    // The row goes 0, 1, 2 and back to 0, which holds only for the three tracks asserted above.
    // The time passed is 0 because this test looks at no positions.
    for (int step = 0; step < 3; ++step)
        world.applyMediaAction(music, media_action::Next {}, 0);
    EXPECT_EQ(world.trackIndex, 0);
    EXPECT_EQ(world.media.players[0].title, tracks[0].title);
    EXPECT_EQ(world.media.players[0].lengthMs, tracks[0].lengthMs);

    // Play-pause has to start a paused player; the table of controls covers its other direction.
    world.applyMediaAction(music, media_action::Pause {}, 0);
    world.applyMediaAction(music, media_action::PlayPause {}, 0);
    EXPECT_TRUE(world.media.players[0].isPlaying);

    // The first Next takes the shared row from 0 to 1, the second from 1 to 2. The podcast player
    // therefore lands on row 2 although it never stepped before, while the music player keeps the
    // title of row 1.
    world.applyMediaAction(music, media_action::Next {}, 0);
    world.applyMediaAction(podcasts, media_action::Next {}, 0);
    EXPECT_EQ(world.trackIndex, 2);
    EXPECT_EQ(world.media.players[1].title, tracks[2].title);
    EXPECT_EQ(world.media.players[0].title, tracks[1].title);
    EXPECT_TRUE(world.media.players[1].isPlaying);
    // Controlling another player, even starting it, does not make it the current one.
    EXPECT_EQ(world.media.currentPlayerName, music);
}
