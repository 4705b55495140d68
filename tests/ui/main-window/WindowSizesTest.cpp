// The main window's columns at its smallest, first and large sizes: what
// stays reachable, what keeps together, and what reads the same everywhere.
#include "transport/DemoPhones.h"
#include "transport/DemoWorld.h"
#include "ui/common/LinkStatusBadge.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/SymbolView.h"
#include "ui/main-window/DeviceCard.h"
#include "ui/main-window/Sidebar.h"
#include "ui/main-window/StatusRail.h"
#include "WindowChecks.h"
#include "WindowFixture.h"
#include "support/ActiveWindow.h"

#include <QKeySequence>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::WindowFixture;
using nimbrel::testing::inWindow;
namespace event = device_event;

namespace {
// A reachable demo phone playing music, the window shown at `size`.
MainWindow& showPlaying(WindowFixture& f, QSize size, bool dark = false)
{
    MainWindow& window = f.open(dark);
    f.pair(demoPairingStatus(demoPhones()[0]));
    f.apply(event::ReachabilityChanged {true});
    f.apply(event::MediaUpdated {DemoWorld::fresh(f.clock).media});
    window.resize(size);
    // The window must be active for key sequences to reach its shortcuts. This is an EXPECT
    // because an ASSERT returns without a value, which a function returning a reference cannot do.
    EXPECT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    // Lays the list out at once, so the tests read settled geometry; the turn after it lets
    // whatever depends on the new layout catch up.
    f.root().sidebar()->list()->layoutNow();
    f.turn();
    return window;
}

} // namespace

TEST(WindowSizes, AtTheSmallestTheSidebarScrollsToEverySectionAboveTheTile)
{
    WindowFixture f;
    MainWindow& window = showPlaying(f, QSize(658, 422));
    // Ties the literal size to the window's own minimum. If that minimum changes, the test stops
    // here and does not go on checking a size that is no longer the smallest.
    ASSERT_EQ(window.size(), window.minimumSize());
    Sidebar* sidebar = f.root().sidebar();
    KeyedList* list = sidebar->list();
    const QRect tile = inWindow(sidebar->tile(), &window);
    ASSERT_GT(list->contentHeight(), list->viewport()->height()) << "the sections do not fit at this height";
    EXPECT_TRUE(list->verticalScrollBar()->isVisible()) << "the list shows that it scrolls";
    // The range covers exactly the part that does not fit, so scrolling to the end brings up the
    // last row with no empty space after it.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), list->contentHeight() - list->viewport()->height());
    EXPECT_LE(inWindow(list->viewport(), &window).bottom(), tile.top()) << "nothing of the list lies under the tile";

    // A section chosen by its command key brings its row into sight, and the tile stays at the foot.
    for (AppSection section : {AppSection::contacts, AppSection::notifications, AppSection::files}) {
        // Sends the section's own digit with Ctrl, so selecting and scrolling are tested through
        // the shortcut and not by calling the state directly.
        QTest::keySequence(&window, QKeySequence(u"Ctrl+"_s + QString::number(*appSectionCommandKey(section))));
        f.turn();
        ASSERT_EQ(f.state().selection.peek(), section);
        SectionRow* row = sidebar->row(section);
        ASSERT_TRUE(row) << rawText(section).toStdString();
        EXPECT_TRUE(list->viewport()->rect().contains(QRect(row->mapTo(list->viewport(), QPoint()), row->size())))
            << rawText(section).toStdString() << " in sight";
        EXPECT_EQ(inWindow(sidebar->tile(), &window), tile);
    }
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the extra 1. At a
    // height of 422 a bottom of 413 leaves 8 pixels.
    EXPECT_EQ(window.height() - tile.bottom() - 1, 8);
}

TEST(WindowSizes, InATallWindowTheRailKeepsItsBadgesAndButtonsTogether)
{
    for (QSize size : {QSize(658, 460), QSize(1600, 1100)}) {
        WindowFixture f;
        MainWindow& window = showPlaying(f, size);
        StatusRail* rail = f.root().rail();
        // Listed from top to bottom; the spacing checks compare each circle with the one before
        // it, so the order matters.
        const QList<QWidget*> circles {rail->battery(),    rail->wifi(),           rail->cellular(),
                                       rail->ringButton(), rail->sendFilesButton(), rail->newMessageButton(),
                                       rail->settingsButton()};
        // The first gap sets the measure for all the others, with one pixel allowed for rounding.
        const int pitch = circles[1]->y() - circles[0]->y();
        for (qsizetype i = 1; i < circles.size(); ++i)
            EXPECT_NEAR(circles[i]->y() - circles[i - 1]->y(), pitch, 1) << "evenly spaced at " << size.height();
        const int above = circles.first()->y();
        const int below = window.height() - circles.last()->geometry().bottom() - 1;
        EXPECT_NEAR(above, below, 1) << "centred";
        EXPECT_GE(above, 10);
        // At the first size the gaps are all alike; at a large one the seven keep
        // to the upper half of the rail's height rather than spreading over it.
        if (size.height() < 600)
            EXPECT_NEAR(above, pitch - 32, 1);
        else
            EXPECT_LE(circles.last()->geometry().bottom() - above, window.height() / 2);
        // The line must fall in the gap between the last badge and the first button, touching
        // neither.
        EXPECT_GT(rail->hairlineRect().top(), rail->cellular()->geometry().bottom());
        EXPECT_LT(rail->hairlineRect().bottom(), rail->ringButton()->geometry().top());
    }
}

TEST(WindowSizes, TheSidebarsLinkDotIsTheFilesPanesForTheSameLink)
{
    for (bool dark : {false, true}) {
        WindowFixture f;
        MainWindow& window = showPlaying(f, QSize(760, 520), dark);
        // The badge belongs to the Files pane, so that section has to be the one on show before
        // the pane is searched for it.
        window.showSection(AppSection::files);
        f.turn();
        auto* badge = f.root().pane()->findChild<LinkStatusBadge*>();
        ASSERT_TRUE(badge);
        auto* filesDot = badge->findChild<SymbolView*>();
        ASSERT_TRUE(filesDot);
        SymbolView* cardDot = f.root().sidebar()->card()->statusDot();
        for (bool reachable : {true, false}) {
            f.apply(event::ReachabilityChanged {reachable});
            f.turn();
            // Checks that the badge has followed the change. Otherwise two dots that both kept
            // their old colour would still match below.
            EXPECT_EQ(badge->label() == u"Connected", reachable);
            EXPECT_EQ(cardDot->shownColour(), filesDot->shownColour()) << badge->label().toStdString() << " dark " << dark;
        }
    }
}
