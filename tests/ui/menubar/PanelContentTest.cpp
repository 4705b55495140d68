#include "MenuBarFixture.h"

#include "ui/kit/TextField.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"
#include "ui/menubar/PanelTabBar.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::MenuBarFixture;

// Hanging from a tray at the bottom, the tabs stay under the pointer as they
// are clicked: the panel holds its height while open, and fits again once
// reopened. From a top bar it fits each tab's content.
TEST(PanelContent, ClickedTabsStayUnderThePointerOnABottomTrayAndTheTopBarFitsEachTab)
{
    for (const bool bottom : {true, false}) {
        SCOPED_TRACE(bottom ? "bottom" : "top");
        MenuBarFixture f;
        f.pointer = bottom ? QPoint(640, 790) : QPoint(640, 3);
        MenuBarPanel& panel = f.open();
        ASSERT_EQ(panel.placement().edge, bottom ? ScreenEdge::bottom : ScreenEdge::top);
        const auto tabAt = [&](MenuBarTab tab) { return f.content()->segment(tab)->mapToGlobal(QPoint(0, 0)); };
        const QPoint notificationsAt = tabAt(MenuBarTab::notifications);
        const int notificationsHeight = panel.height();
        f.click(f.content()->segment(MenuBarTab::calls));
        f.turn();
        ASSERT_EQ(f.content()->tab(), MenuBarTab::calls);
        const int callsHeight = panel.height();
        if (bottom) {
            EXPECT_EQ(tabAt(MenuBarTab::notifications), notificationsAt) << "the tab strip did not move";
            EXPECT_EQ(callsHeight, notificationsHeight);
        } else {
            EXPECT_LT(callsHeight, notificationsHeight) << "the fewer calls take less room";
            EXPECT_EQ(tabAt(MenuBarTab::notifications), notificationsAt);
        }
        f.click(f.content()->segment(MenuBarTab::notifications));
        f.turn();
        EXPECT_EQ(tabAt(MenuBarTab::notifications), notificationsAt);
        EXPECT_EQ(panel.height(), notificationsHeight);

        // Opened again on Calls, the panel fits them.
        f.click(f.content()->segment(MenuBarTab::calls));
        panel.close();
        f.open();
        EXPECT_LT(panel.height(), notificationsHeight);
    }
}

// From a top bar the panel follows the reply's height both ways; from a
// bottom tray it grows for it and keeps that height until it closes.
TEST(PanelContent, AMessageRowsReplyOpensAndClosesAndThePanelFollowsItsHeight)
{
    for (const bool bottom : {false, true}) {
        SCOPED_TRACE(bottom ? "bottom" : "top");
        MenuBarFixture f;
        f.pointer = bottom ? QPoint(640, 790) : QPoint(640, 3);
        MenuBarPanel& panel = f.open();
        f.content()->selectTab(MenuBarTab::messages);
        f.turn();
        const int closedHeight = panel.height();
        ASSERT_TRUE(f.row<PanelMessageRow>(0));
        f.row<PanelMessageRow>(0)->toggleReply();
        f.turn();
        const int openHeight = panel.height();
        EXPECT_GT(openHeight, closedHeight);
        f.row<PanelMessageRow>(0)->toggleReply();
        f.turn();
        EXPECT_EQ(panel.height(), bottom ? openHeight : closedHeight);
    }
}

} // namespace
} // namespace nimbrel
