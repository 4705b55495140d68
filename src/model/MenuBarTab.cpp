#include "model/MenuBarTab.h"

namespace nimbrel {

template <>
QString rawText(MenuBarTab value)
{
    switch (value) {
    case MenuBarTab::notifications: return QStringLiteral("notifications");
    case MenuBarTab::messages: return QStringLiteral("messages");
    case MenuBarTab::calls: break;
    }
    return QStringLiteral("calls");
}

template <>
std::optional<MenuBarTab> fromRawText(QStringView text)
{
    return caseWithRawText<MenuBarTab>(text, allMenuBarTabs);
}

} // namespace nimbrel
