/*
 * Checks the tray icon's pictures by counting pixels, and the panel that hangs from it through a
 * fixture holding the tray, its settings, a phone's state and a clock the test moves. Device
 * events go in through apply, clicks and keys through the tray or its widgets, and the results are
 * read from the panel, the icon's tool tip and the settings. Opening and refitting settle in later
 * turns of the event loop, so a check on them comes after turn. Work that waits for a delay needs
 * the clock advanced first and a turn after it.
 */
#include "MenuBarFixture.h"

#include "ui/kit/PanelSurface.h"
#include "ui/kit/TextField.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/TrayIconArt.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::MenuBarFixture;

// Counts the pixels that are plainly the badge's red. The bounds are strict so that soft,
// half-transparent edges drop out: an opaque (220, 50, 40) counts, while (220, 120, 40) fails on
// its green. Each comparison is a bool, added as 0 or 1.
int redPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.alpha() > 200 && pixel.red() > 180 && pixel.green() < 80;
        }
    }
    return count;
}

// Mirrors redPixels for the ringing colour, without looking at blue. A white pixel scores 0, as
// its red of 255 is not under 120, so a white glyph cannot pass for a ringing one.
int greenPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.alpha() > 200 && pixel.green() > 150 && pixel.red() < 120;
        }
    }
    return count;
}

TEST(TrayIconArt, PaintsEveryStyleWithItsBadgeAndTurnsGreenWhileRinging)
{
    for (MenuBarIconStyle style : allMenuBarIconStyles) {
        SCOPED_TRACE(rawText(style).toStdString());
        for (bool online : {true, false}) {
            const auto quiet = MenuBarPresentation::label(true, online, QStringLiteral("Pixel"), 0, false, style);
            for (int size : tray_icon_art::sizes) {
                const QImage image = tray_icon_art::draw(quiet, size);
                EXPECT_EQ(image.size(), QSize(size, size));
                int ink = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        ink += image.pixelColor(x, y).alpha() > 0;
                // More inked pixels than the side is long: at 32 a single full row of 32 pixels
                // would not pass. Any alpha above 0 counts, faint edges included.
                EXPECT_GT(ink, size) << "a glyph is drawn at " << size;
            }
        }
    }
    // Holds everything but the count and the ringing fixed, so that a change of colour below can
    // come only from those two.
    const auto label = [](qint64 unread, bool ringing) {
        return MenuBarPresentation::label(true, true, QStringLiteral("Pixel"), unread, ringing,
                                          MenuBarIconStyle::antenna);
    };
    EXPECT_EQ(redPixels(tray_icon_art::draw(label(0, false), 32)), 0);
    // One digit, two digits and a count past 99: enough red must be left around the badge's text
    // in each.
    for (qint64 unread : {1, 99, 150})
        EXPECT_GT(redPixels(tray_icon_art::draw(label(unread, false), 32)), 20) << unread;
    // No green while quiet gives the next check its meaning: the colour comes from the ringing,
    // not from the glyph itself.
    EXPECT_EQ(greenPixels(tray_icon_art::draw(label(0, false), 32)), 0);
    EXPECT_GT(greenPixels(tray_icon_art::draw(label(0, true), 32)), 10);
}

// The phone's name carries markup because Qt guesses whether a tool tip is rich text: unescaped, a
// tag would be taken as formatting and vanish from the tip.
TEST(MenuBarController, TheToolTipIsPlainAndGoneWhileThePanelOrMenuIsUp)
{
    MenuBarFixture f;
    f.apply(device_event::PairingAccepted {testing::phoneStatus(QStringLiteral("0123456789abcdef0123456789abcdef"),
                                                                QStringLiteral("<b>Ana's</b> & phone"))});
    f.turn();
    ASSERT_TRUE(f.tray->icon());
    EXPECT_EQ(f.tray->icon()->toolTip(), f.tray->label().accessibilityLabel.toHtmlEscaped());
    EXPECT_TRUE(f.tray->icon()->toolTip().contains(QStringLiteral("&lt;b&gt;")));
    f.open();
    EXPECT_TRUE(f.tray->icon()->toolTip().isEmpty());
    f.tray->closePanel();
    f.turn();
    EXPECT_FALSE(f.tray->icon()->toolTip().isEmpty());
    // Emitted by hand, the signal stands in for the menu coming up, so no real popup has to open;
    // aboutToHide ends it the same way. No turn lies between signal and check, so the tool tip
    // must change within the signal's own handling.
    Q_EMIT f.tray->menu()->aboutToShow();
    EXPECT_TRUE(f.tray->icon()->toolTip().isEmpty());
    const QStringList items = [&] {
        QStringList titles;
        for (QAction* action : f.tray->menu()->actions())
            titles.append(action->text());
        return titles;
    }();
    // The phone's name as it is, its ampersand doubled so that it shows as one.
    EXPECT_EQ(items.value(0), u"Connected to <b>Ana's</b> && phone");
    EXPECT_TRUE(items.contains(QStringLiteral("Open Nimbrel")));
    EXPECT_TRUE(items.contains(QStringLiteral("Quit Nimbrel")));
    Q_EMIT f.tray->menu()->aboutToHide();
    EXPECT_FALSE(f.tray->icon()->toolTip().isEmpty());
}

TEST(MenuBarController, AClickTogglesThePanelAndAPressOutsideClosesItAsItsButtonComesUp)
{
    MenuBarFixture f;
    f.tray->iconClicked();
    f.turn();
    ASSERT_TRUE(f.tray->isPanelOpen());
    // Closing has to take effect within the call, as no turn comes before the check; opening is
    // given a turn.
    f.tray->iconClicked();
    EXPECT_FALSE(f.tray->isPanelOpen());
    f.tray->iconClicked();
    f.turn();
    ASSERT_TRUE(f.tray->isPanelOpen());

    // A press outside closes the popup as its button comes up, so that no
    // tray host hears the release; a click after it is a click of its own.
    MenuBarPanel& panel = *f.tray->panel();
    // The point is in the panel's own coordinates, so -20 on both axes lies above and to the left
    // of it. It is sent to the panel because an open popup receives the presses made outside it.
    QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(-20, -20));
    f.turn();
    ASSERT_TRUE(f.tray->isPanelOpen()) << "held while the button is down";
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(-20, -20));
    f.turn();
    ASSERT_FALSE(f.tray->isPanelOpen());
    f.tray->iconClicked();
    f.turn();
    EXPECT_TRUE(f.tray->isPanelOpen()) << "a click soon after a press elsewhere opens it";
}

// Shift is treated like a bare Escape; Ctrl, Alt and Super each leave the panel up.
TEST(MenuBarController, EscapeClosesThePanelUnlessAModifierIsHeld)
{
    struct Case {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        {"Escape", Qt::NoModifier, true},
        {"Shift+Escape", Qt::ShiftModifier, true},
        {"Ctrl+Escape", Qt::ControlModifier, false},
        {"Alt+Escape", Qt::AltModifier, false},
        {"Super+Escape", Qt::MetaModifier, false},
    };
    MenuBarFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.open();
        ASSERT_TRUE(f.tray->isPanelOpen());
        QTest::keyClick(f.content(), Qt::Key_Escape, c.modifiers);
        f.turn();
        EXPECT_EQ(f.tray->isPanelOpen(), !c.closes);
        // Three of the five cases leave the panel up. Closing it here gives each case a panel
        // opened afresh.
        f.tray->closePanel();
    }
    // From the reply field as well.
    f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    f.row<PanelMessageRow>(0)->toggleReply();
    f.turn();
    // The key goes to the text field, which gets the first chance to consume it; the panel must
    // close all the same.
    QTest::keyClick(f.row<PanelMessageRow>(0)->composer().field, Qt::Key_Escape);
    f.turn();
    EXPECT_FALSE(f.tray->isPanelOpen());
}

TEST(MenuBarController, AnotherOfOurWindowsComingForwardClosesThePanelOnlyAfterHalfASecond)
{
    MenuBarFixture f;
    QWidget other;
    other.resize(200, 200);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    f.open();
    other.activateWindow();
    f.turn();
    EXPECT_TRUE(f.tray->isPanelOpen()) << "within half a second of opening";
    // Brings the panel forward again so that the next activation of the other window is a real
    // change. A window that is already active would report none, and the panel would have nothing
    // to react to.
    f.tray->panel()->activateWindow();
    f.turn();
    f.clock.advance(600ms);
    other.activateWindow();
    // The window system answers an activation in its own time, so this polls instead of relying on
    // a single turn.
    ASSERT_TRUE(testing::spinUntil([&] { return !f.tray->isPanelOpen(); }, testing::patience));
}

TEST(MenuBarController, ManyRefitsInOneTurnPlaceThePanelOnce)
{
    MenuBarFixture f;
    f.pointer = QPoint(640, 3); // from a top bar, where each tab fits its content
    MenuBarPanel& panel = f.open();
    int moves = 0;
    // Watches the panel from outside; moves counts Resize events. Returning false lets each event
    // go on to the panel, so the counting does not alter what it measures.
    struct Counter : QObject {
        int& moves;
        explicit Counter(int& m) : moves(m) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            moves += event->type() == QEvent::Resize;
            return false;
        }
    } counter(moves);
    // Installed only after the panel is open, so the resizes of the opening itself are not
    // counted.
    panel.installEventFilter(&counter);
    const QSize before = panel.size();
    // Three refits in one turn, ending on a tab of another size: one resize.
    f.content()->selectTab(MenuBarTab::messages);
    f.content()->selectTab(MenuBarTab::calls);
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    ASSERT_NE(panel.size(), before) << "the tabs are not of another size: nothing shows a refit";
    EXPECT_EQ(moves, 1);
    panel.removeEventFilter(&counter);
}

// The closed panel is made and its tabs measured a second after the start and
// after each change of what they list, so that a click has only the chosen
// tab to place; it opens as tall as it would have been measured at the click.
TEST(MenuBarController, TheClosedPanelIsMadeAndMeasuredAfterTheStartAndAfterEachChange)
{
    MenuBarFixture f;
    f.turn();
    EXPECT_EQ(f.tray->panel(), nullptr) << "nothing is made before the start has settled";
    f.clock.advance(MenuBarController::prepareDelay);
    f.turn();
    ASSERT_NE(f.tray->panel(), nullptr);
    EXPECT_FALSE(f.tray->isPanelOpen());
    EXPECT_TRUE(f.content()->othersMeasured());
    EXPECT_EQ(f.content()->tab(), MenuBarTab::notifications) << "measuring chose no other tab";

    // A call missed while closed: Calls is measured again before the next click.
    TelephonyState telephony = f.world.telephony;
    // Each round copies the front entry, gives it an id of its own and puts it in front:
    // call-missed-100 goes in first and call-missed-105 ends on top. Distinct ids keep them six
    // calls and not repeats of one.
    for (int i = 0; i < 6; ++i) {
        CallEvent call = telephony.missedCalls.first();
        call.id = QStringLiteral("call-missed-%1").arg(100 + i);
        telephony.missedCalls.prepend(call);
    }
    f.apply(device_event::CallsUpdated {telephony});
    f.turn();
    // The change alone makes the old measurements stale; new ones come once the delay has run
    // again.
    EXPECT_FALSE(f.content()->othersMeasured());
    f.clock.advance(MenuBarController::prepareDelay);
    f.turn();
    EXPECT_TRUE(f.content()->othersMeasured());
    const int prepared = f.open().height();

    // The same phone in a tray made afresh and opened at once, measured by the click.
    f.tray->closePanel();
    MenuBarFixture fresh;
    fresh.apply(device_event::CallsUpdated {telephony});
    EXPECT_EQ(fresh.open().height(), prepared);
}

TEST(MenuBarController, AnOpaquePanelIsCutToTheOutlineOfItsSizeFromTheClickThatFirstOpensIt)
{
    MenuBarFixture f;
    f.tray->openPanel(); // nothing settles after: the first picture shows this
    const MenuBarPanel& panel = *f.tray->panel();
    if (panel.surface()->translucent())
        GTEST_SKIP() << "a compositor draws the window's clear parts";
    const PanelSurface& surface = *panel.surface();
    // The outline is a path that may have fractional edges, and toAlignedRect rounds it outward to
    // whole pixels. The checks below therefore allow one pixel less: an outline 400 wide accepts a
    // cut of 399.
    const QRect outline = surface.shape().path(surface.shapeRect()).boundingRect().toAlignedRect();
    const QRect cut = panel.mask().boundingRect();
    EXPECT_GE(cut.width(), outline.width() - 1) << "the whole width, not the stand-in size it was made at";
    EXPECT_GE(cut.height(), outline.height() - 1);
    EXPECT_TRUE(panel.rect().contains(cut));
    f.turn();
    EXPECT_EQ(panel.mask().boundingRect(), cut) << "settling leaves the cut as it was";
}

TEST(MenuBarController, ThePanelNeverOutgrowsTheScreenAndItsHeaderStaysOnIt)
{
    MenuBarFixture f;
    f.settings.setFlag(QStringLiteral("menuBarPanelExpanded"), false);
    QList<MessageThread> threads = f.world.threads;
    // Each run of twelve letters becomes a shorter one ending in a space, which makes 6000 / 12 =
    // 500 words that the row can wrap into a very tall text.
    threads[0].lastMessage = QString(6000, u'w').replace(QRegularExpression(QStringLiteral("w{12}")),
                                                           QStringLiteral("wwwwwwwwwww "));
    f.apply(device_event::MessagesUpdated {threads});
    f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    f.row<PanelMessageRow>(0)->toggleReply(); // the whole text shows while answering
    f.turn();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = f.tray->panel()->geometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.y() << " " << frame.height();
    // Shows that the content really was too tall; with a short text the check on the frame would
    // prove little.
    EXPECT_TRUE(f.feed().scrolls()) << "the feed scrolls instead";
}

TEST(MenuBarController, ATrayHostComingBackMakesTheIconAgainAndBringsBackTheNotice)
{
    MenuBarFixture f;
    EXPECT_EQ(f.tray->iconsMade(), 1);
    f.settings.setFlag(QStringLiteral("menuBarIconOffNoticeDismissed"), true);
    f.trayHosts.set(false);
    f.turn();
    // Losing the host makes no icon, so the count stays at 1 until the host's return makes the
    // second. The dismissal must then be gone from the settings and not merely false, hence
    // contains below.
    EXPECT_EQ(f.tray->iconsMade(), 1);
    f.trayHosts.set(true);
    f.turn();
    EXPECT_EQ(f.tray->iconsMade(), 2);
    EXPECT_FALSE(f.settings.contains(QStringLiteral("menuBarIconOffNoticeDismissed")));
}

} // namespace
} // namespace nimbrel
