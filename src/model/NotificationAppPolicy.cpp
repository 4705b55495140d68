/*
 * Translates the two per-app notification settings to and from the words they are stored as, and
 * folds app names into keys. Reading searches the list of all cases, so a new case needs an entry
 * there as well as in its switch.
 */
#include "model/NotificationAppPolicy.h"

#include "base/Text.h"

namespace nimbrel {

template <>
QString rawText<NotificationAppPolicy>(NotificationAppPolicy policy)
{
    switch (policy) {
    case NotificationAppPolicy::show: return QStringLiteral("show");
    case NotificationAppPolicy::hideContent: return QStringLiteral("hideContent");
    case NotificationAppPolicy::off: return QStringLiteral("off");
    }
    // Reached only by a value outside the enumeration, since each case returns above.
    return {};
}

template <>
std::optional<NotificationAppPolicy> fromRawText<NotificationAppPolicy>(QStringView text)
{
    return caseWithRawText(text, allNotificationAppPolicies);
}

template <>
QString rawText<NotificationAlertMode>(NotificationAlertMode mode)
{
    switch (mode) {
    case NotificationAlertMode::notify: return QStringLiteral("notify");
    case NotificationAlertMode::silent: return QStringLiteral("silent");
    }
    return {};
}

template <>
std::optional<NotificationAlertMode> fromRawText<NotificationAlertMode>(QStringView text)
{
    return caseWithRawText(text, allNotificationAlertModes);
}

QString notificationAppKey(QStringView appName)
{
    return text::trimmed(appName).toLower();
}

} // namespace nimbrel
