// Pictures of the main window a person can look at, in the build folder: the
// demo phone in both schemes, with the gradient off and on, each checked
// against the design's sizes and for stock controls and cut-off text.
#include "model/FileShareProgress.h"
#include "transport/DemoPhones.h"
#include "transport/DemoWorld.h"
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/DeviceCard.h"
#include "ui/main-window/NowPlayingTile.h"
#include "ui/main-window/SectionCommands.h"
#include "ui/main-window/Sidebar.h"
#include "ui/main-window/StatusRail.h"
#include "ui/main-window/Toasts.h"
#include "WindowFixture.h"
#include "WindowChecks.h"
#include "support/ActiveWindow.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::WindowFixture;
using nimbrel::testing::expectOnlyKitControls;
using nimbrel::testing::expectWholeTexts;
using nimbrel::testing::inWindow;
namespace event = device_event;

namespace {
// Creates the folder on each call because QImage::save() does not make missing directories, and
// mkpath() succeeds when the folder is already there. The name comes without its ending:
// "main-window-smallest" becomes screenshots/main-window-smallest.png in the build folder.
QString screenshotPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

// The demo phone as it is right after pairing, reachable, with a status report.
void pairDemo(WindowFixture& f)
{
    // The demo content is made from the fixture's clock, the one the test window runs with.
    const DemoWorld world = DemoWorld::fresh(f.clock);
    DeviceStatus status = demoPairingStatus(demoPhones()[0]);
    // Pairs with the plain status first, then sends the same status again as an update with its
    // readings filled in. The tests below count on these values: 82 percent is read back in the
    // card's accessible name, and 3 bars with LTE in the rail's cellular circle.
    f.pair(status);
    status.batteryPercent = 82;
    status.hasBatteryReport = true;
    status.signalBars = 3;
    status.carrier = u"LTE"_s;
    status.hasConnectivityReport = true;
    f.apply(event::StatusUpdated {status});
    f.apply(event::ReachabilityChanged {true});
    f.apply(event::NotificationsUpdated {world.notifications});
    f.apply(event::MessagesUpdated {world.threads});
    f.apply(event::CallsUpdated {world.telephony});
    f.apply(event::FilesUpdated {world.files});
    f.apply(event::MediaUpdated {world.media});
}

} // namespace

TEST(Screenshots, TheMainWindowOnTheDemoPhoneInEachSchemeWithAndWithoutTheGradient)
{
    for (bool dark : {false, true}) {
        for (bool gradient : {false, true}) {
            // A new fixture for each of the four passes, so the toast, the folder question and the
            // settings of one pass do not reach the next.
            WindowFixture f;
            // The accent colour and the gradient settings are in place before the window opens, so
            // its first picture already has them.
            f.portal.set(std::nullopt, AppColor {1.0, 0.584, 0.0});
            f.settings.setText(appearance_keys::accentMode(), u"system"_s);
            f.settings.setFlag(appearance_keys::gradientEnabled(), gradient);
            f.settings.setNumber(appearance_keys::gradientIntensity(), 0.7);
            MainWindow& window = f.open(dark);
            window.resize(720, 620); // tall enough for the tile's art
            pairDemo(f);
            ASSERT_TRUE(nimbrel::testing::showActive(window));
            f.turn();
            // The first turn lets the demo's events reach the sidebar, layoutNow() places its rows
            // without waiting, and the second turn lets the rest settle. The row positions and
            // badges measured below depend on this order.
            f.root().sidebar()->list()->layoutNow();
            f.turn();
            // The base name of the pass, such as main-window-dark-gradient. The later pictures add
            // -toast, -folder and -menu to it, so four passes leave sixteen files and none
            // overwrites another.
            const QString name = QStringLiteral("main-window-") + (dark ? u"dark"_s : u"light"_s) +
                                 (gradient ? u"-gradient"_s : u""_s);
            ASSERT_TRUE(window.grab().toImage().save(screenshotPath(name)));

            // The three columns: 200, the pane, 56, with a 1-point hairline between them.
            Sidebar* sidebar = f.root().sidebar();
            StatusRail* rail = f.root().rail();
            // At 720 wide the sidebar takes 0 to 199, a hairline 200, the pane 201 to 662, a
            // hairline 663 and the rail 664 to 719.
            EXPECT_EQ(inWindow(sidebar, &window), QRect(0, 0, 200, window.height()));
            EXPECT_EQ(inWindow(rail, &window), QRect(window.width() - 56, 0, 56, window.height()));
            EXPECT_EQ(inWindow(f.root().pane(), &window).left(), 201);

            // The card names the phone, its link and its battery.
            DeviceCard* card = sidebar->card();
            EXPECT_EQ(card->accessibleName(), u"Pixel 8, Connected, battery 82 percent.  Open pairing.");
            EXPECT_EQ(card->toolTip(), u"Pair or manage device");
            const QRect cardRect = inWindow(card, &window);
            EXPECT_EQ(cardRect.top(), 32) << "below the menu band";
            auto* chip = card->findChild<Chip*>();
            ASSERT_TRUE(chip);
            EXPECT_EQ(chip->size(), QSize(33, 33));
            // Mapped to the card rather than read from x(), which would be relative to the chip's
            // direct parent, and findChild() also finds nested widgets.
            EXPECT_EQ(chip->mapTo(card, QPoint(0, 0)).x(), 10);
            expectWholeTexts(*card, "card");

            // Every section row, in the sidebar's order, with the demo's badges.
            int lastTop = -1;
            for (AppSection section : sidebarOrderedSections()) {
                SectionRow* row = sidebar->row(section);
                ASSERT_TRUE(row) << rawText(section).toStdString();
                EXPECT_GT(row->y(), lastTop);
                lastTop = row->y();
                EXPECT_EQ(row->width(), 200);
                EXPECT_EQ(row->accessibleName(), appSectionTitle(section));
                EXPECT_EQ(row->isSelected(), section == AppSection::messages);
                // The expected badge is worked out from the hub's own data. No count and a count
                // of zero both mean an empty text, not "0".
                const auto count = sidebarBadgeCount(section, *f.hub);
                EXPECT_EQ(row->badgeText(), count && *count > 0 ? QString::number(*count) : QString());
                if (!row->badgeRect().isNull()) {
                    EXPECT_TRUE(row->highlightRect().contains(row->badgeRect())) << "the badge stays in its row";
                    EXPECT_LE(row->badgeRect().height(), row->height());
                }
            }
            // The loop would also pass if no section had a count, so these two make sure the demo
            // data really produces badges.
            EXPECT_FALSE(sidebar->row(AppSection::notifications)->badgeText().isEmpty());
            EXPECT_FALSE(sidebar->row(AppSection::messages)->badgeText().isEmpty());

            // The tile: art, title, the three buttons, inside the sidebar's foot.
            NowPlayingTile* tile = sidebar->tile();
            ASSERT_TRUE(sidebar->tileArea()->isVisible());
            const QRect tileRect = inWindow(tile, &window);
            EXPECT_EQ(tileRect.left(), 10);
            EXPECT_EQ(tileRect.width(), 180);
            // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window
            // 620 high the tile ends at row 611, and 620 - 611 - 1 leaves the 8 below it.
            EXPECT_EQ(window.height() - tileRect.bottom() - 1, 8);
            EXPECT_EQ(tile->playPauseButton()->accessibleName(), u"Pause");
            EXPECT_EQ(tile->artBlock()->height(), 58);
            expectWholeTexts(*tile, "tile");

            // The rail: seven 32-point circles, centred, evenly spread, the hairline between badges and buttons.
            const QList<QWidget*> circles {rail->battery(),    rail->wifi(),           rail->cellular(),
                                           rail->ringButton(), rail->sendFilesButton(), rail->newMessageButton(),
                                           rail->settingsButton()};
            for (QWidget* circle : circles) {
                EXPECT_EQ(circle->size(), QSize(32, 32));
                // Centred in the rail: (56 - 32) / 2 is 12.
                EXPECT_EQ(circle->x(), 12);
                EXPECT_FALSE(circle->accessibleName().isEmpty());
            }
            // Compares the gap above each inner circle with the gap below it. The 1 allows for
            // whole-pixel rounding: tops at 10, 58 and 107 give gaps of 48 and 49, which pass.
            for (qsizetype i = 1; i + 1 < circles.size(); ++i)
                EXPECT_NEAR(circles[i]->y() - circles[i - 1]->y(), circles[i + 1]->y() - circles[i]->y(), 1);
            // The 82 percent sent by pairDemo() is drawn with the 75 symbol.
            EXPECT_EQ(rail->battery()->symbol(), u"battery.75");
            EXPECT_TRUE(rail->battery()->isLit());
            EXPECT_EQ(rail->wifi()->symbol(), u"wifi");
            EXPECT_EQ(rail->cellular()->litBars(), 3);
            EXPECT_EQ(rail->cellular()->accessibleName(), u"Cellular: LTE, good signal.");
            EXPECT_GT(rail->hairlineRect().top(), rail->cellular()->geometry().bottom());
            EXPECT_LT(rail->hairlineRect().bottom(), rail->ringButton()->geometry().top());

            expectOnlyKitControls(window);
            expectWholeTexts(*f.root().pane(), "pane");
            for (KitButton* button : window.findChildren<KitButton*>())
                EXPECT_FALSE(button->accessibleName().isEmpty()) << "every control is named";

            // A toast over the window, and the folder question, in their own pictures.
            f.root().toasts().show({u"tray.and.arrow.down.fill"_s, FileTransfer::receivedText(2), AppSection::files});
            // The capsule's place is measured next, so the toast has to come to rest first; the
            // wait gives up after the shared patience.
            ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !f.root().toasts().isMoving(); }, nimbrel::testing::patience));
            ASSERT_TRUE(window.grab().toImage().save(screenshotPath(name + u"-toast"_s)));
            // capsuleRect() is in the toast widget's own coordinates, so it is moved by that
            // widget's place in the window before it is compared with the window's size.
            const QRectF capsule = f.root().toasts().widget()->capsuleRect().translated(
                f.root().toasts().widget()->mapTo(&window, QPoint(0, 0)));
            // A QRectF's bottom() is its true lower edge, so nothing is subtracted here as it was
            // for the tile's QRect.
            EXPECT_EQ(window.height() - capsule.bottom(), Toasts::gapBelow);
            EXPECT_NEAR(capsule.center().x(), window.width() / 2.0 + Toasts::shiftRight, 1);
            // The question is opened through the app state, not by a click; the turn lets the root
            // put up its sheet before it is asked for.
            f.state().showReceivedFolderPrompt.set(true);
            f.turn();
            ASSERT_TRUE(f.root().sheet());
            expectWholeTexts(*f.root().sheet(), "folder question");
            ASSERT_TRUE(window.grab().toImage().save(screenshotPath(name + u"-folder"_s)));

            // The menu follows the scheme, like the window it drops from, once
            // the program has tinted the application's palette to it.
            const AppAccentTint tint(window.theme());
            f.turn();
            QMenu* menu = window.commands()->menu();
            // popup() returns at once, unlike exec(), so the test can go on and wait for the menu
            // to be visible.
            menu->popup(window.mapToGlobal(QPoint(12, 28)));
            ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return menu->isVisible(); }, nimbrel::testing::patience));
            const QImage dropped = menu->grab().toImage();
            ASSERT_TRUE(dropped.save(screenshotPath(name + u"-menu"_s)));
            // One pixel near the left edge, halfway down, stands for the menu's background. A
            // lightness under 128 counts as dark and must agree with the scheme of the pass.
            EXPECT_EQ(dropped.pixelColor(4, dropped.height() / 2).lightness() < 128, dark);
            menu->close();
        }
    }
}

TEST(Screenshots, WithoutAPhoneEveryRowIsListedAndNothingIsLit)
{
    for (bool dark : {false, true}) {
        WindowFixture f;
        MainWindow& window = f.open(dark);
        window.resize(760, 520);
        ASSERT_TRUE(nimbrel::testing::showActive(window));
        f.turn();
        const QImage image = window.grab().toImage();
        ASSERT_TRUE(image.save(screenshotPath(dark ? u"main-window-no-phone-dark"_s : u"main-window-no-phone-light"_s)));
        // Labels inside a button or a list are drawn in their own colour: the card's name reads in the scheme's text colour.
        for (TextLabel* label : f.root().sidebar()->findChildren<TextLabel*>()) {
            if (label->text() != u"Nimbrel")
                continue;
            // Starts at the far end from the expected text colour and keeps the most extreme grey
            // found, because smoothed letter edges and the background would spoil an average. In
            // the dark scheme it climbs from 0 and must pass 220; in the light one it falls from
            // 255 and must get under 60.
            int strongest = dark ? 0 : 255;
            // The label's window coordinates are used directly as pixels of the grabbed picture,
            // which holds at a device pixel ratio of 1. Both loops include right() and bottom(),
            // as these lie inside the rectangle.
            const QRect area = inWindow(label, &window);
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const int level = qGray(image.pixel(x, y));
                    strongest = dark ? std::max(strongest, level) : std::min(strongest, level);
                }
            }
            EXPECT_TRUE(dark ? strongest > 220 : strongest < 60) << strongest;
        }
        EXPECT_EQ(f.root().sidebar()->card()->accessibleName(), u"No phone paired.  Pair a device.");
        for (AppSection section : sidebarOrderedSections())
            EXPECT_TRUE(f.root().sidebar()->row(section)->badgeText().isEmpty());
        // isHidden() asks whether the area itself was hidden, whatever the state of its parents.
        EXPECT_TRUE(f.root().sidebar()->tileArea()->isHidden());
        EXPECT_FALSE(f.root().rail()->battery()->isLit());
        EXPECT_EQ(f.root().rail()->wifi()->symbol(), u"wifi.slash");
        EXPECT_EQ(f.root().rail()->cellular()->litBars(), 0);
        expectOnlyKitControls(window);
        expectWholeTexts(window, "no phone");
    }
}

TEST(Screenshots, AtItsFirstSizeTheWelcomePaneScrollsRatherThanCuttingItsCards)
{
    for (bool dark : {false, true}) {
        WindowFixture f;
        MainWindow& window = f.open(dark);
        window.showSection(AppSection::pairing);
        ASSERT_TRUE(nimbrel::testing::showActive(window));
        f.turn();
        // Nothing resized the window, so this is the size it opens at by itself. The scrolling
        // expected below depends on it.
        ASSERT_EQ(window.size(), QSize(658, 460));
        ASSERT_TRUE(window.grab().toImage().save(screenshotPath(dark ? u"main-window-welcome-dark"_s : u"main-window-welcome-light"_s)));
        auto* area = f.root().pane()->findChild<QScrollArea*>();
        ASSERT_TRUE(area);
        // A scroll bar's maximum is 0 when the content fits its area, so anything above that means
        // there is more to scroll to.
        EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
        expectOnlyKitControls(window);
        expectWholeTexts(window, "welcome");
    }
}

TEST(Screenshots, AtItsSmallestTheWindowKeepsEveryPartWholeAndTheTileGivesUpItsArt)
{
    WindowFixture f;
    f.settings.setText(appearance_keys::accentMode(), u"system"_s);
    f.portal.set(std::nullopt, AppColor {1.0, 0.584, 0.0});
    MainWindow& window = f.open();
    pairDemo(f);
    // The phone is paired before the window shrinks, so the sidebar has its badges and media tile
    // to fit in when space is shortest.
    window.resize(window.minimumSize());
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    f.root().sidebar()->list()->layoutNow();
    f.turn();
    ASSERT_TRUE(window.grab().toImage().save(screenshotPath(u"main-window-smallest"_s)));
    EXPECT_EQ(window.size(), QSize(658, 422));
    Sidebar* sidebar = f.root().sidebar();
    EXPECT_GT(sidebar->list()->contentHeight(), sidebar->list()->viewport()->height()) << "the list scrolls";
    // The same art block is 58 high in the window of 620; at 422 the tile stays and only its art
    // goes.
    EXPECT_TRUE(sidebar->tile()->artBlock()->isHidden());
    // Comes to 400; the last 2 are the hairlines on either side of the pane.
    EXPECT_EQ(f.root().pane()->width(), 658 - 200 - 56 - 2);
    const QList<QWidget*> circles {f.root().rail()->battery(), f.root().rail()->settingsButton()};
    // Only the first and last circles are checked, as they bound the column. At a height of 422
    // the settings button's last row may be 412 at most.
    EXPECT_GE(circles[0]->y(), 10);
    EXPECT_LE(circles[1]->geometry().bottom(), window.height() - 10);
    expectWholeTexts(*sidebar->card(), "card");
    expectWholeTexts(*sidebar->tile(), "tile");
}
