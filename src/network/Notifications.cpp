/*
 * Keeps the mirrored notification list in step with the phone and passes the user's actions on to
 * it. A refresh opens a reconcile in featureState under a new epoch, sends its requests and then
 * closes that reconcile. Actions go out on the link first and change the local list only after the
 * send succeeded, while hiding is purely local. Changed lists are published as
 * NotificationsUpdated.
 */
#include "network/Notifications.h"

#include "protocol/NotificationRequests.h"
#include "network/TransportSession.h"

namespace nimbrel {

void Notifications::requestNotifications(LinkTicket ticket, bool sendOnce)
{
    const QByteArray request = session_.line(NotificationRequestBody {});
    // Stamped for the requests after a connection too, so a user's refresh shortly after one is
    // held back as well.
    session_.lastNotificationReconcileStart = session_.sinceBoot();
    std::optional<qint64> epoch;
    // The reconcile is opened before the first request goes out. If the epoch goes from 4 to 5
    // here and a later request makes it 6, this one still carries 5 and can't clear the newer
    // one's flag. Without state the request is sent all the same, with no epoch to close.
    if (session_.featureState) {
        epoch = ++session_.featureState->reconcileEpoch;
        session_.featureState->isReconcilingShade = true;
    }
    session_.tasks.start(sendShadeRequests(request, std::move(ticket), epoch, sendOnce ? 1 : 3));
}

void Notifications::refreshNotifications()
{
    if (!session_.activeLink)
        return;
    // With a request started at 100 s, a refresh at 102 s is ignored and one at 103 s goes
    // through. If none was ever started, nothing holds it back.
    if (session_.lastNotificationReconcileStart
        && session_.sinceBoot() - *session_.lastNotificationReconcileStart < refreshGuard)
        return;
    requestNotifications(session_.ticket(), true);
}

QCoro::Task<> Notifications::sendShadeRequests(QByteArray request, LinkTicket ticket, std::optional<qint64> epoch,
                                               int sends)
{
    QCoro::Task<bool> sending = session_.sendSpaced(request, ticket, sends, requestSpacing, reconcileSettle);
    if (co_await sending)
        finishNotificationReconcile(epoch, ticket);
    else if (epoch && session_.featureState && session_.featureState->reconcileEpoch == *epoch)
        session_.featureState->isReconcilingShade = false;
}

void Notifications::finishNotificationReconcile(std::optional<qint64> epoch, const LinkTicket& ticket)
{
    if (!epoch || !session_.featureState)
        return;
    // On a link that is no longer current the phone's listing can't be relied on to be complete,
    // so the reconcile ends without dropping any notification.
    if (!ticket.isCurrent()) {
        if (session_.featureState->reconcileEpoch == *epoch)
            session_.featureState->isReconcilingShade = false;
        return;
    }
    if (std::optional<QList<PhoneNotification>> list = session_.featureState->finishShadeReconcile(*epoch))
        session_.emitEvent(device_event::NotificationsUpdated {std::move(*list)});
}

void Notifications::suppress(const QString& id)
{
    if (!session_.featureState)
        return;
    // No returned list means there is nothing to publish.
    if (std::optional<QList<PhoneNotification>> list = session_.featureState->suppressNotification(id))
        session_.emitEvent(device_event::NotificationsUpdated {std::move(*list)});
}

QCoro::Task<> Notifications::actOn(QString id, QByteArray request)
{
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending = session_.sendOnLink(std::move(request), session_.ticket());
    // Not handed over: it stays, so the user can try again.
    if (co_await sending)
        suppress(id);
}

QCoro::Task<> Notifications::dismissNotification(QString id)
{
    QCoro::Task<> acting = actOn(id, session_.line(NotificationDismissBody {id}));
    co_await acting;
}

QCoro::Task<> Notifications::triggerNotificationAction(QString id, QString action)
{
    QCoro::Task<> acting = actOn(id, session_.line(NotificationActionBody {id, std::move(action)}));
    co_await acting;
}

QCoro::Task<bool> Notifications::sendNotificationReply(QString id, QString message)
{
    if (!session_.activeLink || !session_.featureState)
        co_return false;
    const auto found = session_.featureState->notificationsById.constFind(id);
    if (found == session_.featureState->notificationsById.cend() || !found->replyId)
        co_return false;
    // Copied before the send suspends: the iterator may not be used afterwards, as the hash can
    // change in the meantime.
    const QString replyId = *found->replyId;
    QCoro::Task<bool> sending
        = session_.sendOnLink(session_.line(NotificationReplyBody {replyId, std::move(message)}), session_.ticket());
    if (!co_await sending)
        co_return false;
    // The state may have moved on while the reply was written.
    if (session_.featureState) {
        const auto now = session_.featureState->notificationsById.find(id);
        // Looked up afresh and compared by reply id. If the reply used id A and the phone has
        // since sent a copy with id B, B is kept, because it has not been used yet.
        if (now != session_.featureState->notificationsById.end() && now->replyId == replyId) {
            now->replyId.reset();
            session_.emitEvent(device_event::NotificationsUpdated {session_.featureState->notificationList()});
        }
    }
    co_return true;
}

void Notifications::hideNotificationLocally(const QString& id)
{
    suppress(id);
}

void Notifications::setNotificationPolicies(const QHash<QString, NotificationAppPolicy>& policies)
{
    // Kept in the session first, so the policies are not lost when there is no state to apply them
    // to.
    session_.notificationPolicies = policies;
    if (!session_.featureState)
        return;
    if (std::optional<QList<PhoneNotification>> list = session_.featureState->applyNotificationPolicies(policies))
        session_.emitEvent(device_event::NotificationsUpdated {std::move(*list)});
}

void Notifications::setNotificationAlerts(const QHash<QString, NotificationAlertMode>& alerts)
{
    // Unlike the policies, the alert modes are only stored; no list is published for them.
    session_.notificationAlerts = alerts;
    if (session_.featureState)
        session_.featureState->notificationAlerts = alerts;
}

} // namespace nimbrel
