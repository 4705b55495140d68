#include "MenuBarFixture.h"

#include "ui/kit/AppearanceKeys.h"
#include "ui/main-window/WindowChecks.h"
#include "ui/menubar/PanelMessageRow.h"
#include "ui/menubar/PanelNotificationRow.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

using testing::MenuBarFixture;

// Pictures of the panel a person can look at, in both schemes, with the
// gradient off and on, hanging from a tray at the bottom and at the top.
TEST(PanelScreenshots, BothSchemesGradientOffAndOnTrayAtTheBottomAndTheTop)
{
    struct Case {
        const char* name;
        bool dark;
        bool gradient;
        QPoint pointer;
        MenuBarTab tab;
    };
    const Case cases[] = {
        {"panel-light-bottom-notifications", false, false, {900, 795}, MenuBarTab::notifications},
        {"panel-dark-bottom-messages", true, false, {900, 795}, MenuBarTab::messages},
        {"panel-light-gradient-top-messages", false, true, {900, 3}, MenuBarTab::messages},
        {"panel-dark-gradient-top-calls", true, true, {300, 3}, MenuBarTab::calls},
        {"panel-dark-gradient-bottom-notifications", true, true, {900, 795}, MenuBarTab::notifications},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuBarFixture f(true, c.dark);
        f.settings.setFlag(appearance_keys::gradientEnabled(), c.gradient);
        f.pointer = c.pointer;
        // A call ringing, and a reply open, on the pictures of messages.
        if (c.tab == MenuBarTab::messages) {
            TelephonyState ringing = f.world.telephony;
            ringing.currentCall = f.world.telephony.missedCalls.first();
            f.apply(device_event::CallsUpdated {ringing});
        }
        f.open();
        f.content()->selectTab(c.tab);
        f.turn();
        if (c.tab == MenuBarTab::messages) {
            f.row<PanelMessageRow>(1)->toggleReply();
            f.turn();
        }
        if (c.tab == MenuBarTab::notifications && c.dark) {
            f.row<PanelNotificationRow>(0)->openReply();
            f.turn();
        }
        f.screenshot(QString::fromLatin1(c.name));
        testing::expectOnlyKitControls(*f.tray->panel());
        testing::expectWholeTexts(*f.content(), c.name, {});
        const MenuBarPanel& panel = *f.tray->panel();
        EXPECT_EQ(panel.placement().edge, c.pointer.y() < 100 ? ScreenEdge::top : ScreenEdge::bottom);
    }
}

} // namespace
} // namespace nimbrel
