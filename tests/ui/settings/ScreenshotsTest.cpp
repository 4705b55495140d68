#include "SettingsFixture.h"

#include "model/HotKeyCombo.h"
#include "model/NotificationAppPolicy.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AppearanceKeys.h"

#include <gtest/gtest.h>

namespace nimbrel::testing {
namespace {

// Each page in light and dark, over the flat background and the gradient,
// for a person to look at; checked for stock controls and cut text.
TEST(SettingsScreenshots, EveryPageLightAndDarkWithAndWithoutTheGradient)
{
    for (bool gradient : {false, true}) {
        for (bool dark : {false, true}) {
            SettingsFixture f;
            f.settings.setFlag(appearance_keys::gradientEnabled(), gradient);
            f.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
            f.settings.setText(appearance_keys::customHex(), QStringLiteral("#2E7DF6"));
            HotKeyCombo::save(HotKeyCombo {2, {HotKeyModifiers::control, HotKeyModifiers::option}}, f.settings);
            f.open(dark);
            f.pair(); // for the Messages section
            f.hub->setNotificationPolicy(NotificationAppPolicy::off, QStringLiteral("Bank"));
            f.hub->setNotificationAlert(NotificationAlertMode::silent, QStringLiteral("Chat"));
            f.hub->setNotificationPolicy(NotificationAppPolicy::hideContent, QStringLiteral("Mail"));
            for (SettingsTab tab : allSettingsTabs) {
                f.window->select(tab);
                f.turn();
                const QString look = QStringLiteral("%1-%2").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                                 gradient ? QStringLiteral("gradient") : QStringLiteral("flat"));
                f.screenshot(QStringLiteral("settings-%1-%2").arg(rawText(tab), look));
                if (!gradient && (tab == SettingsTab::general || tab == SettingsTab::about))
                    f.pageShot(QStringLiteral("settings-%1-whole-%2").arg(rawText(tab), look));
                if (tab == SettingsTab::general) { // the Messages section, as the window shows it
                    f.detail().ensureWidgetVisible(f.named<ActionButton>(QStringLiteral("Reset")), 0, 120);
                    f.screenshot(QStringLiteral("settings-general-messages-%1").arg(look));
                }
                expectOnlyKitControlsBut(*f.window, &f.detail());
                // A page taller than the window is looked at at its end too.
                QScrollBar* bar = f.detail().verticalScrollBar();
                if (bar->maximum() > 0) {
                    bar->setValue(bar->maximum());
                    f.screenshot(QStringLiteral("settings-%1-%2-end").arg(rawText(tab), look));
                    bar->setValue(0);
                }
            }
        }
    }
}

} // namespace
} // namespace nimbrel::testing
