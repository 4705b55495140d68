/*
 * Tests the media section: its running clock, the seek and volume sliders, the choice of player
 * and the ticker that moves the clock. A player's state arrives as an event with a position and
 * the time it was true, and the shown time is worked out from the fixture's clock. Mouse events go
 * to the sliders directly, and the commands they cause are read from the transport's list. Widgets
 * are looked up again after updates that may replace them.
 */
#include "ui/kit/KitPicker.h"
#include "ui/kit/KitProgressBar.h"
#include "ui/kit/KitSlider.h"
#include "ui/panes/MediaPane.h"
#include "ui/panes/TickWhileShown.h"
#include "PaneFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::PaneFixture;
namespace event = device_event;

namespace {
// A 200-second track at 10 seconds, with the time of that reading given in seconds since the
// epoch, not milliseconds. Going back is not allowed, so the tests can tell a disabled button from
// the enabled ones.
MediaPlayer player(const QString& name, bool playing, double asOf)
{
    return MediaPlayer {.name = name, .title = name + u" track"_s, .artist = u"Artist & <b>Band</b>"_s,
                        .isPlaying = playing, .canGoNext = true, .canGoPrevious = false, .canSeek = true,
                        .lengthMs = 200'000, .positionMs = 10'000, .positionAsOf = asOf, .volume = 40};
}

// Wraps a player name and an action in the command type the transport records, so expected lists
// can be written briefly.
DeviceCommand control(const QString& name, MediaAction action)
{
    return device_command::MediaControl {name, std::move(action)};
}
} // namespace

TEST(MediaClock, CountsMinutesWithoutFoldingHoursAndNeverBelowZero)
{
    // Negative times are held at zero and part seconds are cut, not rounded: 12,999 ms is 0:12.
    // 3,725 s is 62 minutes and 5 seconds, with no hour field. The largest value checks that
    // nothing overflows on the way to the text.
    EXPECT_EQ(mediaClockText(-5'000), u"0:00");
    EXPECT_EQ(mediaClockText(12'999), u"0:12");
    EXPECT_EQ(mediaClockText(3'725'000), u"62:05");
    EXPECT_EQ(mediaClockText(std::numeric_limits<qint64>::max()), u"153722867280912:55");
}

TEST(MediaPane, SeeksAndSetsTheVolumeOnceOnReleaseAndAStillPressSendsNothing)
{
    PaneFixture f;
    f.openOn(AppSection::media);
    // Converts the clock's milliseconds to the fractional seconds that positionAsOf uses.
    const double now = double(f.clock.now().toMSecsSinceEpoch()) / 1000;
    // The reading is 2.5 s old, so the position is 10 + 2.5 = 12.5 s, shown as 0:12. One second
    // later it is 13.5 s, shown as 0:13.
    f.apply(event::MediaUpdated {MediaState {.players = {player(u"Music"_s, true, now - 2.5)},
                                             .currentPlayerName = u"Music"_s}});
    f.settle();
    EXPECT_TRUE(f.shows(u"0:12"_s)) << "10 s reported 2.5 s ago";
    EXPECT_TRUE(f.shows(u"3:20"_s));
    EXPECT_TRUE(f.shows(u"Artist & <b>Band</b>"_s));
    f.clock.advance(1s);
    f.settle();
    EXPECT_TRUE(f.shows(u"0:13"_s)) << "the clock runs on by itself";

    auto* seek = f.named<KitSlider>(u"Playback position"_s);
    ASSERT_TRUE(seek);
    // Press and release hit the same point on the knob, so nothing has been dragged and no seek
    // may be sent.
    QTest::mousePress(seek, Qt::LeftButton, {}, seek->knobRect().center().toPoint());
    QTest::mouseRelease(seek, Qt::LeftButton, {}, seek->knobRect().center().toPoint());
    f.settle();
    EXPECT_TRUE(f.transport.sentCommands.isEmpty()) << "a still press";
    // Dragged by the knob past the start: the clock follows the finger, and
    // one seek goes on release.
    const auto dragKnob = [&f](KitSlider* slider, int toX) {
        const QPoint knob = slider->knobRect().center().toPoint();
        QTest::mousePress(slider, Qt::LeftButton, {}, knob);
        QTest::mouseMove(slider, QPoint(toX, knob.y()));
        f.settle();
    };
    // A point 50 pixels left of the slider is held at the start, so the seek sent on release is to
    // 0.
    dragKnob(seek, -50);
    EXPECT_TRUE(f.shows(u"0:00"_s)) << "the clock follows the finger";
    EXPECT_TRUE(f.transport.sentCommands.isEmpty()) << "nothing before the release";
    QTest::mouseRelease(seek, Qt::LeftButton, {}, QPoint(-50, seek->height() / 2));
    f.settle();
    // The volume past either end: none, then the top.
    auto* volume = f.named<KitSlider>(u"Volume"_s);
    ASSERT_TRUE(volume);
    dragKnob(volume, -50);
    QTest::mouseRelease(volume, Qt::LeftButton, {}, QPoint(-50, volume->height() / 2));
    // Goes past the right end, which is held at 100 just as the left end was held at 0.
    dragKnob(volume, volume->width() + 50);
    QTest::mouseRelease(volume, Qt::LeftButton, {}, QPoint(volume->width() + 50, volume->height() / 2));
    EXPECT_EQ(f.transport.sentCommands,
              (QList<DeviceCommand> {control(u"Music"_s, media_action::Seek {0}),
                                     control(u"Music"_s, media_action::SetVolume {0}),
                                     control(u"Music"_s, media_action::SetVolume {100})}));
    f.settle();
    // After the release the clock returns to the position worked out from the last report, about
    // 13 s, instead of staying at the dragged 0:00.
    EXPECT_FALSE(f.shows(u"0:00"_s)) << "the draft is gone at once";

    f.transport.sentCommands.clear();
    EXPECT_FALSE(f.named<IconButton>(u"Previous track"_s)->isEnabled());
    f.click(f.named<IconButton>(u"Pause"_s));
    f.click(f.named<IconButton>(u"Next track"_s));
    f.click(f.named<IconButton>(u"Refresh players"_s));
    EXPECT_EQ(f.transport.sentCommands,
              (QList<DeviceCommand> {control(u"Music"_s, media_action::PlayPause {}),
                                     control(u"Music"_s, media_action::Next {}), device_command::RefreshMedia {}}));
    f.screenshot(u"media-light"_s);
}

TEST(MediaPane, TicksOnlyWhileShownAndPlaying)
{
    PaneFixture f;
    f.openOn(AppSection::media);
    const double now = double(f.clock.now().toMSecsSinceEpoch()) / 1000;
    // Starts with a paused player, whose position does not change, so the ticker has no reason to
    // run.
    f.apply(event::MediaUpdated {MediaState {.players = {player(u"Music"_s, false, now)},
                                             .currentPlayerName = u"Music"_s}});
    f.settle();
    auto* ticker = f.pane().findChild<TickWhileShown*>(u"positionTicker"_s);
    ASSERT_TRUE(ticker);
    EXPECT_FALSE(ticker->isRunning()) << "paused";
    f.apply(event::MediaUpdated {MediaState {.players = {player(u"Music"_s, true, now)},
                                             .currentPlayerName = u"Music"_s}});
    f.settle();
    // Searched again, since the update may have rebuilt the part of the pane that owns the ticker.
    ticker = f.pane().findChild<TickWhileShown*>(u"positionTicker"_s);
    ASSERT_TRUE(ticker);
    EXPECT_TRUE(ticker->isRunning());
    // Hiding the window stops the ticker though the player still plays, and showing it starts the
    // same ticker again.
    f.window->hide();
    f.settle();
    EXPECT_FALSE(ticker->parent()->property("visible").toBool());
    EXPECT_FALSE(ticker->isRunning()) << "not on screen";
    f.window->show();
    f.settle();
    EXPECT_TRUE(ticker->isRunning());
    f.state().select(AppSection::calls);
    f.settle();
    // Counts the timers waiting on the fixture's clock, so a ticker left running behind another
    // section would show up here.
    EXPECT_EQ(f.clock.pendingTimers(), 0) << "another section: nothing of the media pane waits";
}

TEST(MediaPane, PicksAPlayerAndFallsBackWhenItVanishes)
{
    for (bool dark : {false, true}) {
        PaneFixture f;
        f.openOn(AppSection::media, dark);
        const double now = double(f.clock.now().toMSecsSinceEpoch()) / 1000;
        MediaState two {.players = {player(u"Music"_s, true, now), player(u"Podcasts & Talk"_s, false, now)},
                        .currentPlayerName = u"Music"_s};
        // Takes the volume and the length from the second player, so picking it must remove both
        // sliders.
        two.players[1].volume.reset();
        two.players[1].lengthMs = 0;
        f.apply(event::MediaUpdated {two});
        f.settle();
        auto* picker = f.named<KitPicker>(u"Player"_s);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->current(), u"Music");
        // Emits the picker's signal directly, which tests the pane's reaction without opening a
        // menu.
        Q_EMIT picker->chosen(u"Podcasts & Talk"_s);
        f.settle();
        // Picking a player asks the phone for fresh details of that player and does not start or
        // stop anything.
        EXPECT_EQ(f.transport.sentCommands,
                  (QList<DeviceCommand> {control(u"Podcasts & Talk"_s, media_action::Refresh {})}));
        EXPECT_TRUE(f.shows(u"Podcasts & Talk track"_s));
        EXPECT_FALSE(f.named<KitSlider>(u"Volume"_s)) << "no volume reported";
        EXPECT_FALSE(f.named<KitSlider>(u"Playback position"_s)) << "no length: only the clock";
        f.screenshot(dark ? u"media-picked-dark"_s : u"media-picked-light"_s);

        // The phone's current player changes: the pick stays. The picked player goes: back to the phone's.
        two.currentPlayerName = u"Podcasts & Talk"_s;
        f.apply(event::MediaUpdated {two});
        two.currentPlayerName = u"Music"_s;
        f.apply(event::MediaUpdated {two});
        f.settle();
        EXPECT_TRUE(f.shows(u"Podcasts & Talk track"_s));
        // Leaves only the first player, so the pick names nobody and the pane must fall back.
        f.apply(event::MediaUpdated {MediaState {.players = {two.players[0]}, .currentPlayerName = u"Music"_s}});
        f.settle();
        EXPECT_TRUE(f.shows(u"Music track"_s));
        EXPECT_FALSE(f.named<KitPicker>(u"Player"_s)) << "one player: no picker";

        // Offline: a bar in place of the slider, the controls off, the note.
        f.apply(event::ReachabilityChanged {false});
        f.settle();
        EXPECT_FALSE(f.named<KitSlider>(u"Playback position"_s));
        EXPECT_TRUE(f.named<KitProgressBar>(u"Playback position"_s));
        EXPECT_FALSE(f.named<IconButton>(u"Pause"_s)->isEnabled());
        EXPECT_FALSE(f.named<IconButton>(u"Refresh players"_s)->isEnabled());
        EXPECT_TRUE(f.shows(u"Phone offline - controls will resume when it reconnects."_s));
        f.screenshot(dark ? u"media-offline-dark"_s : u"media-offline-light"_s);

        // A state without players replaces the controls with the empty message, while the refresh
        // button stays in place.
        f.apply(event::MediaUpdated {MediaState {}});
        f.settle();
        EXPECT_TRUE(f.shows(u"Nothing Playing"_s));
        EXPECT_TRUE(f.named<IconButton>(u"Refresh players"_s));
        f.screenshot(dark ? u"media-nothing-dark"_s : u"media-nothing-light"_s);
    }
}
