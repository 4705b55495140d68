/*
 * Fetches the icon that comes with a notification packet and attaches the file to the session's
 * featureState under the icon's hash. startNotificationIconDownload filters the packets, and
 * downloadNotificationIcon runs the fetch and publishes a changed list. Both use requestedHashes_,
 * which holds a hash while its download runs, so that a second packet with the same icon starts no
 * second download.
 */
#include "network/NotificationIconDownloads.h"

#include "protocol/NotificationBody.h"
#include "network/PayloadDownloads.h"
#include "network/TransportSession.h"

#include <QFile>

namespace nimbrel {

void NotificationIconDownloads::startNotificationIconDownload(const NetworkPacket& packet, const ControlLink* link)
{
    if (!session_.isActive(link) || !packet.payloadSize)
        return;
    const std::optional<NotificationBody> body = NotificationBody::decode(packet.body);
    if (!body || !body->payloadHash || body->payloadHash->isEmpty() || body->isCancel.value_or(false))
        return;
    const QString& hash = *body->payloadHash;
    if (!session_.featureState || !session_.featureState->isNotificationIconMissing(hash)
        || requestedHashes_.contains(hash))
        return;
    session_.tasks.start(downloadNotificationIcon(packet, hash, session_.ticket()));
}

QCoro::Task<> NotificationIconDownloads::downloadNotificationIcon(NetworkPacket packet, QString hash, LinkTicket ticket)
{
    // A QCoro task runs at once up to its first suspension, so the hash is in the set before
    // another packet can be handled.
    requestedHashes_.insert(hash);
    const QString name = PayloadDownloads::uniqueName(QStringLiteral("icon-"), QStringLiteral(".img"));
    QCoro::Task<PayloadDownloads::Outcome> fetching
        = downloads_.fetch(PayloadKind::notificationIcon(), std::move(packet), std::move(ticket), name);
    const PayloadDownloads::Outcome outcome = co_await fetching;
    // Removed whatever the outcome, so an icon that failed can be fetched when a later packet
    // brings it again.
    requestedHashes_.remove(hash);
    const auto* file = std::get_if<QString>(&outcome);
    if (!file)
        co_return;
    // The state may have gone during the fetch; the file then has no owner and is deleted.
    if (!session_.featureState) {
        QFile::remove(*file);
        co_return;
    }
    DeviceFeatureState::IconAttachment attached
        = session_.featureState->attachNotificationIcon(hash, QUrl::fromLocalFile(*file));
    if (attached.evictedFile)
        QFile::remove(attached.evictedFile->toLocalFile());
    if (attached.notifications)
        session_.emitEvent(device_event::NotificationsUpdated {std::move(*attached.notifications)});
}

} // namespace nimbrel
