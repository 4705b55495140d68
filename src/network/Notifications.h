#pragma once

#include "model/NotificationAppPolicy.h"
#include "network/LinkTicket.h"

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

class TransportSession;

// The mirrored notification shade: its refresh and reconcile, what the user
// does to a notification, and the per-app policies.
class Notifications {
public:
    static constexpr std::chrono::seconds requestSpacing {2};
    static constexpr std::chrono::seconds reconcileSettle {3};
    static constexpr std::chrono::seconds refreshGuard {3};

    explicit Notifications(TransportSession& session)
        : session_(session)
    {
    }

    // Asks for the whole shade once, or three times 2 s apart after a
    // (re)connection, and drops what the phone did not list again.
    void requestNotifications(LinkTicket ticket, bool sendOnce);
    // The user's refresh, at most one every 3 s.
    void refreshNotifications();
    void finishNotificationReconcile(std::optional<qint64> epoch, const LinkTicket& ticket);

    QCoro::Task<> dismissNotification(QString id);
    QCoro::Task<> triggerNotificationAction(QString id, QString action);
    // A reply id works once on the phone: after a reply it is forgotten
    // until the phone sends a fresh copy of the notification.
    QCoro::Task<bool> sendNotificationReply(QString id, QString message);
    void hideNotificationLocally(const QString& id);
    void setNotificationPolicies(const QHash<QString, NotificationAppPolicy>& policies);
    void setNotificationAlerts(const QHash<QString, NotificationAlertMode>& alerts);

private:
    QCoro::Task<> sendShadeRequests(QByteArray request, LinkTicket ticket, std::optional<qint64> epoch, int sends);
    // Sends a request about one notification; once handed over, hides it here.
    QCoro::Task<> actOn(QString id, QByteArray request);
    void suppress(const QString& id);

    TransportSession& session_;
};

} // namespace nimbrel
