/*
 * Maps each settings tab to its raw text, title, symbol and tile colour, and raw text back to its
 * tab. The switches have no default case, so a compiler that warns about unhandled enum values can
 * point to each one a new tab must extend. The returns after them serve only values outside the
 * enum.
 */
#include "ui/settings/SettingsTab.h"

#include <QCoreApplication>

namespace nimbrel {

// Not translated, unlike the title, so the text stays the same in every language and can be read
// back.
QString rawText(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::appearance: return QStringLiteral("appearance");
    case SettingsTab::general: return QStringLiteral("general");
    case SettingsTab::notifications: return QStringLiteral("notifications");
    case SettingsTab::calls: return QStringLiteral("calls");
    case SettingsTab::about: return QStringLiteral("about");
    }
    return {};
}

std::optional<SettingsTab> settingsTabFromRaw(const QString& raw)
{
    // Searches through rawText itself, so the two directions cannot disagree. The match is exact:
    // "calls" finds its tab, while "Calls" or an empty string gives nullopt.
    for (SettingsTab tab : allSettingsTabs) {
        if (rawText(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString settingsTabTitle(SettingsTab tab)
{
    switch (tab) {
    // Looked up on each call, so the result follows the translators installed at that moment.
    case SettingsTab::appearance: return QCoreApplication::translate("SettingsTab", "Appearance");
    case SettingsTab::general: return QCoreApplication::translate("SettingsTab", "General");
    case SettingsTab::notifications: return QCoreApplication::translate("SettingsTab", "Notifications");
    case SettingsTab::calls: return QCoreApplication::translate("SettingsTab", "Calls");
    case SettingsTab::about: return QCoreApplication::translate("SettingsTab", "About");
    }
    return {};
}

QString settingsTabSymbol(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::appearance: return QStringLiteral("paintbrush.fill");
    case SettingsTab::general: return QStringLiteral("gearshape");
    case SettingsTab::notifications: return QStringLiteral("bell.badge");
    case SettingsTab::calls: return QStringLiteral("phone.fill");
    case SettingsTab::about: return QStringLiteral("info.circle");
    }
    return {};
}

AppColor settingsTabColour(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::appearance: return AppColor::clamped(0.94, 0.263, 0.534);
    case SettingsTab::general: return AppColor::clamped(0.55, 0.56, 0.58);
    case SettingsTab::notifications: return AppColor::clamped(0.97, 0.586, 0.116);
    case SettingsTab::calls: return AppColor::clamped(0.132, 0.66, 0.308);
    case SettingsTab::about: return AppColor::clamped(0.88, 0.216, 0.194);
    }
    return {};
}

} // namespace nimbrel
