#include "MenuBarFixture.h"

#include "ui/kit/TextField.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"
#include "ui/menubar/PanelTabBar.h"

#include <gtest/gtest.h>

#include <map>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::MenuBarFixture;

// Hanging from a tray at the bottom, the tabs stay under the pointer as they
// are clicked, the first visit to each included: the panel opens at its
// tallest tab's height and holds it while open. From a top bar it fits each
// tab's content, and nothing above the feed moves.
TEST(PanelContent, ClickedTabsStayUnderThePointerOnABottomTrayAndTheTopBarFitsEachTab)
{
    for (const bool bottom : {true, false}) {
        SCOPED_TRACE(bottom ? "bottom" : "top");
        MenuBarFixture f;
        f.pointer = bottom ? QPoint(640, 790) : QPoint(640, 3);
        MenuBarPanel& panel = f.open();
        ASSERT_EQ(panel.placement().edge, bottom ? ScreenEdge::bottom : ScreenEdge::top);
        EXPECT_EQ(f.content()->tab(), MenuBarTab::notifications) << "measuring the tabs chose none of them";
        const auto tabAt = [&](MenuBarTab tab) { return f.content()->segment(tab)->mapToGlobal(QPoint(0, 0)); };
        const QPoint notificationsAt = tabAt(MenuBarTab::notifications);
        const int openedHeight = panel.height();
        std::map<MenuBarTab, int> heights;
        for (MenuBarTab tab : {MenuBarTab::messages, MenuBarTab::calls, MenuBarTab::notifications}) {
            f.click(f.content()->segment(tab));
            f.turn();
            ASSERT_EQ(f.content()->tab(), tab);
            heights[tab] = panel.height();
            EXPECT_EQ(tabAt(MenuBarTab::notifications), notificationsAt) << "the tab strip did not move";
            if (bottom) {
                EXPECT_EQ(panel.height(), openedHeight) << int(tab);
            }
        }
        if (!bottom) {
            EXPECT_LT(heights[MenuBarTab::calls], heights[MenuBarTab::notifications]) << "the fewer calls take less room";
            EXPECT_EQ(heights[MenuBarTab::notifications], openedHeight);
        }

        // Opened again on Calls: from the top bar the panel fits them, from the bottom it is as tall as before.
        f.click(f.content()->segment(MenuBarTab::calls));
        panel.close();
        f.open();
        EXPECT_EQ(f.content()->tab(), MenuBarTab::calls);
        EXPECT_EQ(panel.height(), bottom ? openedHeight : heights[MenuBarTab::calls]);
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
