#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace nimbrel {

class Clock;

// One mirrored notification of the phone, identified in lists by `id`.
struct PhoneNotification {
    QString id;
    QString appName;   // "Notification" when the phone sent none
    QString appSymbol; // shown when no icon is at hand
    std::optional<QString> iconHash;   // the icon the phone offers for download
    std::optional<QUrl> iconFileURL;   // present once that download finished
    QString title;     // empty when the content is hidden
    QString body;      // empty when the content is hidden
    QDateTime receivedAt;
    bool isUnread = true;
    std::optional<QString> replyId;    // present when it can be answered with text
    QList<QString> actions;            // action button titles, in the phone's order
    bool isClearable = true;           // otherwise it can only be hidden on this computer
    bool isContentHidden = false;      // the app's policy hides its content

    friend bool operator==(const PhoneNotification&, const PhoneNotification&) = default;

    static qsizetype unreadCount(const QList<PhoneNotification>& notifications);

    // The spoken label of a button that acts on the notification, for example
    // "Dismiss Chat notification, Lunch?" or "Hide Chat notification on this computer, Lunch?".
    QString accessibilityLabel(const QString& prefix, const QString& suffix) const;

    // Leaves out notifications whose lower-cased title is one of `names` (the
    // phone's own notices of a text that the conversation list already shows).
    // `names` must already be lower-cased.
    static QList<PhoneNotification> excludingConversations(const QList<PhoneNotification>& notifications,
                                                           const QSet<QString>& names);

    // The demo phone's six notifications, dated relative to the moment they are first asked for.
    static const QList<PhoneNotification>& demoSamples(const Clock& clock);
};

} // namespace nimbrel
