// What the sidebar, the status rail and the now-playing tile say, from the
// hub's values, and which links the window lets out.
#include "ui/kit/IconButton.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/StatusColors.h"
#include "ui/main-window/DeviceCard.h"
#include "ui/main-window/NowPlayingTile.h"
#include "ui/main-window/Sidebar.h"
#include "ui/main-window/StatusRail.h"
#include "ui/main-window/TileArtRule.h"
#include "ui/main-window/WindowLinks.h"
#include "ui/main-window/WindowStyle.h"
#include "WindowFixture.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::WindowFixture;
namespace event = device_event;

TEST(WindowParts, BatteryLevelsInFiveSteps)
{
    // Each pair of neighbours sits on either side of a switch, halfway between two steps of 25. So
    // 12 still rounds down to 0 and 13 rounds up to 25, and the same holds at 37 and 38, 62 and
    // 63, 87 and 88.
    const std::pair<qint64, const char*> cases[] = {
        {0, "battery.0"},   {12, "battery.0"},  {13, "battery.25"}, {37, "battery.25"},  {38, "battery.50"},
        {62, "battery.50"}, {63, "battery.75"}, {87, "battery.75"}, {88, "battery.100"}, {100, "battery.100"},
    };
    for (auto [percent, symbol] : cases)
        EXPECT_EQ(batterySymbolName(percent), QString::fromUtf8(symbol)) << percent;
}

TEST(WindowParts, TheDeviceCardNamesThePhoneItsLinkAndItsBattery)
{
    const std::optional<QColor> grey; // the secondary text's, as the Files pane's badge shows offline
    const std::optional<QColor> green = status_colors::green(false);
    const std::optional<QColor> orange = status_colors::orange(false);
    struct Case {
        // Filled by position: whether a phone is paired, its name, the link state, the battery
        // percentage.
        DeviceCardFacts facts;
        const char* name;
        const char* status;
        std::optional<QColor> dot;
        bool battery;
        const char* label;
    };
    // The second row reports 50 percent with no phone paired, and the battery must stay hidden and
    // out of the label. The last row is paired but nameless: the visible line falls back to
    // "Nimbrel" while the spoken label says "Phone", and its 9 percent still shows although the
    // link is offline.
    const Case cases[] = {
        {{false, std::nullopt, LinkState::offline, std::nullopt}, "Nimbrel", "No phone paired", grey, false,
         "No phone paired.  Pair a device."},
        {{false, std::nullopt, LinkState::offline, 50}, "Nimbrel", "No phone paired", grey, false,
         "No phone paired.  Pair a device."},
        {{true, u"Pixel"_s, LinkState::connected, 57}, "Pixel", "Connected", green, true,
         "Pixel, Connected, battery 57 percent.  Open pairing."},
        {{true, u"Pixel"_s, LinkState::reconnecting, std::nullopt}, "Pixel", "Reconnecting\u2026", orange, false,
         "Pixel, Reconnecting\u2026.  Open pairing."},
        {{true, std::nullopt, LinkState::offline, 9}, "Nimbrel", "Offline", grey, true,
         "Phone, Offline, battery 9 percent.  Open pairing."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.facts.nameLine(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.facts.statusText(), QString::fromUtf8(c.status));
        // The same argument goes to dotColour here as to status_colors above, so both colours are
        // picked for one scheme. An empty optional must come back empty, not as some grey.
        EXPECT_EQ(c.facts.dotColour(false), c.dot) << c.status;
        EXPECT_EQ(c.facts.showsBattery(), c.battery) << c.status;
        EXPECT_EQ(c.facts.accessibleLabel(), QString::fromUtf8(c.label));
    }
}

TEST(WindowParts, BadgesCountOnlyWhileAPhoneIsPairedAndShowEveryDigit)
{
    WindowFixture f;
    f.open();
    PhoneNotification unread;
    // isUnread is never set on this one, so the count of 1 further down rests on its default being
    // true. The copy below turns it off and must not be counted.
    unread.id = u"n1"_s;
    unread.title = u"Build finished"_s;
    PhoneNotification read = unread;
    read.id = u"n2"_s;
    read.isUnread = false;
    // A count of 250 has three digits, so any cap such as 99 would show up both in the hub's count
    // and in the row's text.
    QList<MessageThread> threads;
    for (int i = 0; i < 250; ++i)
        threads.append(nimbrel::testing::thread(QString::number(i), {QString::number(1000 + i)}, true));
    TelephonyState telephony;
    telephony.missedCalls = {CallEvent {}, CallEvent {}};
    // Sends the same three updates before and after pairing. The first round proves that data
    // alone raises no badge, so the counts after the second come from the pairing and not from
    // different input.
    const auto feed = [&] {
        f.apply(event::NotificationsUpdated {{unread, read}});
        f.apply(event::MessagesUpdated {threads});
        f.apply(event::CallsUpdated {telephony});
    };
    feed();
    for (AppSection section : allAppSections)
        EXPECT_FALSE(sidebarBadgeCount(section, *f.hub)) << "no phone, no badge";
    f.pair();
    feed();
    EXPECT_EQ(sidebarBadgeCount(AppSection::notifications, *f.hub), 1);
    EXPECT_EQ(sidebarBadgeCount(AppSection::messages, *f.hub), 250);
    EXPECT_EQ(sidebarBadgeCount(AppSection::calls, *f.hub), 2);
    EXPECT_EQ(sidebarBadgeCount(AppSection::files, *f.hub), 0);
    EXPECT_FALSE(sidebarBadgeCount(AppSection::photos, *f.hub));

    // A row built on its own, outside the sidebar, so its badge changes through setBadge alone and
    // not through the hub's values fed above.
    SectionRow row(f.window->theme(), AppSection::messages);
    row.setBadge(250);
    EXPECT_EQ(row.badgeText(), u"250");
    // Zero must clear the text and the rectangle too, otherwise an empty badge would still take up
    // room in the row.
    row.setBadge(0);
    EXPECT_TRUE(row.badgeText().isEmpty());
    EXPECT_TRUE(row.badgeRect().isNull());
    row.setBadge(1);
    EXPECT_EQ(row.badgeText(), u"1");
    EXPECT_EQ(row.accessibleName(), u"Messages") << "the badge is not read out";
}

TEST(WindowParts, TheRailDescribesWhatThePhoneReported)
{
    // The last argument sets both report flags together. Passing false keeps the battery, bars and
    // carrier values in the status while marking them as not reported, which is how the table
    // tells a stored number from a reported one.
    const auto phone = [](qint64 battery, bool charging, qint64 bars, const char* carrier, bool reports = true) {
        DeviceStatus status;
        status.name = u"Pixel"_s;
        status.batteryPercent = battery;
        status.isCharging = charging;
        status.signalBars = bars;
        status.carrier = QString::fromUtf8(carrier);
        status.hasBatteryReport = reports;
        status.hasConnectivityReport = reports;
        return status;
    };
    struct Case {
        // The last two values of the facts decide the buttons: in every row ring and compose
        // follow the third, while send also needs the fourth to be false.
        RailFacts facts;
        const char* battery;
        bool batteryLit;
        const char* wifi;
        qint64 bars;
        const char* cellular;
        bool ring, send, compose;
    };
    // The rows separate what is known from what is lit. Offline, the 57 percent is still described
    // but unlit, and the 2 reported bars count as 0; while reconnecting, the battery stays lit and
    // the 2 bars remain. An empty carrier reads "Cellular", hence "Cellular: Cellular, fair
    // signal.", and 0 bars drops the carrier name altogether. Six bars pass through uncapped and
    // read as strong.
    const Case cases[] = {
        {{std::nullopt, LinkState::offline, false, false}, "Phone battery information is unavailable.", false,
         "Phone Wi-Fi information is unavailable.", 0, "Cellular information is unavailable.", false, false, false},
        {{phone(57, true, 3, "LTE"), LinkState::connected, true, false}, "Phone battery: 57%. Charging.", true,
         "Phone Wi-Fi is connected.", 3, "Cellular: LTE, good signal.", true, true, true},
        {{phone(57, false, 6, "5G"), LinkState::connected, true, true}, "Phone battery: 57%.", true,
         "Phone Wi-Fi is connected.", 6, "Cellular: 5G, strong signal.", true, false, true},
        {{phone(57, false, 2, ""), LinkState::offline, false, false}, "Phone battery: 57%.", false,
         "Phone Wi-Fi information is unavailable.", 0, "Cellular information is unavailable.", false, false, false},
        {{phone(80, false, 2, ""), LinkState::reconnecting, false, false}, "Phone battery: 80%.", true,
         "Phone Wi-Fi information is unavailable.", 2, "Cellular: Cellular, fair signal.", false, false, false},
        {{phone(80, false, 0, "LTE"), LinkState::connected, true, false}, "Phone battery: 80%.", true,
         "Phone Wi-Fi is connected.", 0, "Cellular: no signal.", true, true, true},
        {{phone(80, false, 1, "LTE", false), LinkState::connected, true, false},
         "Phone battery information is unavailable.", false, "Phone Wi-Fi is connected.", 0,
         "Cellular information is unavailable.", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.facts.batteryDescription(), QString::fromUtf8(c.battery));
        EXPECT_EQ(c.facts.batteryLit(), c.batteryLit) << c.battery;
        EXPECT_EQ(c.facts.wifiDescription(), QString::fromUtf8(c.wifi));
        EXPECT_EQ(c.facts.litBars(), c.bars) << c.cellular;
        EXPECT_EQ(c.facts.cellularDescription(), QString::fromUtf8(c.cellular));
        EXPECT_EQ(c.facts.canRing(), c.ring) << c.cellular;
        EXPECT_EQ(c.facts.canSendFiles(), c.send) << c.cellular;
        EXPECT_EQ(c.facts.canCompose(), c.compose) << c.cellular;
    }
    // The battery glyph follows the percentage even before a report, unlit.
    EXPECT_EQ((RailFacts {phone(90, false, 0, "", false), LinkState::connected, true, false}).batterySymbolName(),
              u"battery.100");
    // With no status at all there is no percentage to follow, so the glyph falls back to the empty
    // step.
    EXPECT_EQ((RailFacts {std::nullopt, LinkState::offline, false, false}).batterySymbolName(), u"battery.0");
}

TEST(WindowParts, RailButtonsThatCannotActTakeTheClickAndDoNothing)
{
    WindowFixture f;
    MainWindow& window = f.open();
    window.show();
    // The rail takes its state through bindings, so they must run before the buttons are asked
    // whether they can act.
    f.turn();
    StatusRail* rail = f.root().rail();
    // canAct and isEnabled are separate answers: the button stays enabled in Qt's sense, so
    // click() really reaches its handler, and the handler has to turn it away.
    for (RailButton* button : {rail->ringButton(), rail->sendFilesButton(), rail->newMessageButton()}) {
        EXPECT_FALSE(button->canAct());
        EXPECT_TRUE(button->isEnabled()) << "never disabled, so it takes the click";
        button->click();
    }
    // Other commands may already have been sent, so the list is searched for a ring request and
    // not just expected to be empty.
    EXPECT_TRUE(f.transport.sentCommands.isEmpty() ||
                std::none_of(f.transport.sentCommands.begin(), f.transport.sentCommands.end(),
                             [](const DeviceCommand& c) { return std::holds_alternative<device_command::RingPhone>(c); }));
    EXPECT_FALSE(f.state().composeSheet.peek());
    EXPECT_EQ(rail->ringButton()->toolTip(), u"Connect your phone to ring it.");
    // Settings needs no phone: the click must reach the shell while nothing is paired.
    rail->settingsButton()->click();
    EXPECT_EQ(f.shell.settingsOpened, 1);

    // A running send stops the send button and keeps its inviting tooltip.
    f.pair();
    f.apply(event::ReachabilityChanged {true});
    // isFinished keeps its default here, which makes this a send still under way. Only the send
    // button may stop for it; composing a message goes on working.
    f.hubState().fileShareProgress.set(FileShareProgress {.total = 2});
    f.turn();
    EXPECT_FALSE(rail->sendFilesButton()->canAct());
    EXPECT_EQ(rail->sendFilesButton()->toolTip(), u"Choose a file to send to your phone.");
    EXPECT_TRUE(rail->newMessageButton()->canAct());
    rail->newMessageButton()->click();
    EXPECT_TRUE(f.state().composeSheet.peek());
    f.state().composeSheetDismissed();

    // Once the send is over, the button selects Files and asks for the files.
    const_cast<HubState&>(f.hub->state()).fileShareProgress.set(FileShareProgress {.total = 2, .isFinished = true});
    f.turn();
    // Moves away from Files first, so that finding Files selected after the click proves the
    // button changed the section.
    f.state().select(AppSection::calls);
    rail->sendFilesButton()->click();
    EXPECT_EQ(f.state().selection.peek(), AppSection::files);
    // The fixture's pickers are empty, so a real file dialog opens as a descendant of the window.
    // click() returns while it is still open, which lets the test inspect it.
    auto* chooser = window.findChild<QFileDialog*>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(chooser->labelText(QFileDialog::Accept), u"Send");
    // Closes the dialog without choosing anything, so no send starts from here.
    chooser->reject();
}

TEST(WindowParts, TheTileShowsTitleSubtitleAndTheReportedProgress)
{
    MediaPlayer player;
    player.name = u"Spotify"_s;
    // With no title and no artist, both lines fall back to the player's name; once they are set,
    // the name moves behind the artist in the subtitle.
    EXPECT_EQ(NowPlayingTile::title(player), u"Spotify");
    EXPECT_EQ(NowPlayingTile::subtitle(player), u"Spotify");
    player.title = u"Blue"_s;
    player.artist = u"Joni"_s;
    EXPECT_EQ(NowPlayingTile::title(player), u"Blue");
    EXPECT_EQ(NowPlayingTile::subtitle(player), u"Joni \u00B7 Spotify");
    // Length, position, expected fraction. 250 of 1000 gives 0.25, 4000 of 1000 is held at 1 and
    // -5 at 0. A length of 0 or below gives 0, so an unknown length never leads to a division by
    // zero.
    const std::tuple<qint64, qint64, double> progress[] = {{0, 500, 0}, {1000, 250, 0.25}, {1000, 4000, 1.0},
                                                           {1000, -5, 0}, {-1, 10, 0}};
    for (auto [length, position, fraction] : progress) {
        player.lengthMs = length;
        player.positionMs = position;
        EXPECT_DOUBLE_EQ(NowPlayingTile::progressFraction(player), fraction) << length << " " << position;
    }
}

TEST(WindowParts, TheTileDropsItsArtWhenTheListOverflowsAndTakesItBackWithRoomToSpare)
{
    // A new rule starts out showing the art. Each call then passes whether there is a player, the
    // height available and the height of the content.
    TileArtRule rule;
    rule.measured(true, 0, 500);
    rule.measured(true, 400, 0);
    EXPECT_TRUE(rule.showsArt()) << "unmeasured heights change nothing";
    // Overflow is forgiven up to about half a pixel: 0.4 over keeps the art, 0.6 over drops it, so
    // fractional heights do not count as overflow.
    rule.measured(true, 400, 400.4);
    EXPECT_TRUE(rule.showsArt());
    rule.measured(true, 400, 400.6);
    EXPECT_FALSE(rule.showsArt());
    // Coming back takes 64 pixels to spare. A content of 337 in 400 leaves 63 and is refused,
    // while 336 leaves exactly 64 and is accepted below. The distance between the two limits keeps
    // the art from flickering when the height hovers near one of them.
    rule.measured(true, 400, 337);
    EXPECT_FALSE(rule.showsArt());
    rule.measured(false, 400, 100);
    EXPECT_FALSE(rule.showsArt()) << "without a player it keeps its last choice";
    rule.measured(true, 400, 336);
    EXPECT_TRUE(rule.showsArt());
}

TEST(WindowParts, TileButtonsRestWhileThePhoneIsAwayOrThePlayerCannotStep)
{
    WindowFixture f;
    f.open();
    MediaPlayer player;
    player.name = u"Spotify"_s;
    // Stepping back is left at its default, so the previous button rests because of the player
    // while the phone is within reach.
    player.canGoNext = true;
    ImageCache images;
    NowPlayingTile tile(f.window->theme(), images, {});
    tile.present(player, std::nullopt, true, false);
    EXPECT_FALSE(tile.previousButton()->isEnabled());
    EXPECT_EQ(tile.previousButton()->drawnOpacity(), 0.4);
    EXPECT_TRUE(tile.playPauseButton()->isEnabled());
    EXPECT_TRUE(tile.nextButton()->isEnabled());
    EXPECT_EQ(tile.playPauseButton()->accessibleName(), u"Play");
    // The tile is never shown in this test, so isVisible() would be false either way. isHidden()
    // tells whether the block itself was hidden.
    EXPECT_TRUE(tile.artBlock()->isHidden());
    player.isPlaying = true;
    // The player can still go to the next track, yet that button must rest too: the phone being
    // away outweighs what the player allows. The last argument now asks for the art.
    tile.present(player, std::nullopt, false, true);
    EXPECT_EQ(tile.playPauseButton()->accessibleName(), u"Pause");
    for (IconButton* button : {tile.previousButton(), tile.playPauseButton(), tile.nextButton()})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(tile.artBlock()->isHidden());
}

namespace {
// Stands in for the desktop's handler of a scheme.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls the handler by its name as a string, so this has to be a slot taking
    // one QUrl, and its name must match the "open" given at registration.
    void open(const QUrl& url) { opened.append(url); }
};
} // namespace

TEST(WindowParts, OnlyWebMailTextAndTelephoneLinksLeaveTheWindow)
{
    // QUrl lowers the scheme while parsing, so "HTTP" counts as http. A web link without a host is
    // refused even though its scheme is allowed, and so is an empty link.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a", true}, {"HTTP://example.org", true}, {"mailto:a@example.org", true},
        {"sms:+1555", true},              {"tel:+1555", true},          {"https:///nohost", false},
        {"file:///etc/passwd", false},    {"javascript:alert(1)", false}, {"nimbrel://share?url=x", false},
        {"smb://host/share", false},      {"", false},
    };
    LinkCatcher catcher;
    // The refused schemes are caught as well. A link wrongly let out then lands in the catcher and
    // fails the count, instead of starting a program on the desktop.
    for (const char* scheme : {"https", "http", "mailto", "sms", "tel", "file", "javascript", "nimbrel", "smb"})
        QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), &catcher, "open");
    for (auto [text, openable] : cases) {
        const QUrl url(QString::fromUtf8(text));
        EXPECT_EQ(window_links::isOpenable(url), openable) << text;
        catcher.opened.clear();
        EXPECT_EQ(window_links::open(url), openable) << text;
        EXPECT_EQ(catcher.opened.size(), openable ? 1 : 0) << text;
    }
    // Handlers are registered for the whole process and point at the local catcher, so they are
    // taken back before it goes out of scope.
    for (const char* scheme : {"https", "http", "mailto", "sms", "tel", "file", "javascript", "nimbrel", "smb"})
        QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
}

#include "WindowPartsTest.moc"
