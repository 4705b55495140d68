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

TEST(PanelContent, AMessageRowsReplyOpensAndClosesAndThePanelFollowsItsHeight)
{
    MenuBarFixture f;
    MenuBarPanel& panel = f.open();
    f.content()->selectTab(MenuBarTab::messages);
    f.turn();
    const int closedHeight = panel.height();
    ASSERT_TRUE(f.row<PanelMessageRow>(0));
    f.row<PanelMessageRow>(0)->toggleReply();
    f.turn();
    EXPECT_GT(panel.height(), closedHeight);
    f.row<PanelMessageRow>(0)->toggleReply();
    f.turn();
    EXPECT_EQ(panel.height(), closedHeight);
}

} // namespace
} // namespace nimbrel
