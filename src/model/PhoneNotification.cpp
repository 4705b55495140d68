/*
 * Counts, labels and filters notifications without changing them; the filter returns a new list in
 * the original order.
 */
#include "model/PhoneNotification.h"

#include "base/Text.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

qsizetype PhoneNotification::unreadCount(const QList<PhoneNotification>& notifications)
{
    return std::count_if(notifications.begin(), notifications.end(),
                         [](const PhoneNotification& notification) { return notification.isUnread; });
}

QString PhoneNotification::accessibilityLabel(const QString& prefix, const QString& suffix) const
{
    // With "Dismiss", the app "Chat", an empty suffix and the title "Lunch?", the result is
    // "Dismiss Chat notification, Lunch?".
    QString label = prefix + u' '
        + QCoreApplication::translate("PhoneNotification", "%1 notification").arg(appName) + suffix;
    const QString shownTitle = text::trimmed(title);
    // A title equal to the app's name is left out, as it would be spoken twice.
    if (!isContentHidden && !shownTitle.isEmpty() && shownTitle != appName)
        label += QStringLiteral(", ") + shownTitle;
    return label;
}

QList<PhoneNotification> PhoneNotification::excludingConversations(const QList<PhoneNotification>& notifications,
                                                                   const QSet<QString>& names)
{
    if (names.isEmpty())
        return notifications;
    QList<PhoneNotification> kept;
    for (const PhoneNotification& notification : notifications) {
        // Whole titles are compared: "priya" in `names` drops "Priya" but keeps "Priya B".
        // Untitled notifications stay, even if `names` holds an empty string.
        if (notification.title.isEmpty() || !names.contains(notification.title.toLower()))
            kept.append(notification);
    }
    return kept;
}

} // namespace nimbrel
