/*
 * Sorts each frame from the live link to the code that handles it. Unpairing, shares and photo
 * answers end there; other packets may first go to a feature module and are then folded into the
 * phone's state, whose update goes out as an event. Banners wait in the state's single pending
 * slot: those for notifications and calls go out at once, those for texts after a delay. The state
 * may be absent, and then nothing is folded in.
 */
#include "network/IncomingDispatch.h"

#include "base/Log.h"
#include "base/Overloaded.h"
#include "protocol/FrameDecoder.h"
#include "protocol/KDEConnectPairing.h"
#include "protocol/SFTPBodies.h"
#include "protocol/ShareRequestBody.h"
#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

bool IncomingDispatch::handleIncomingPacket(const QByteArray& frame, const ControlLink* link)
{
    // A frame from a replaced link must not touch the state of the current one, so it is dropped
    // and that link's receive loop ends.
    if (!session_.isActive(link))
        return true;
    const std::optional<NetworkPacket> packet = NetworkPacket::decode(frame);
    qCDebug(logTransport).nospace() << "RX type=" << (packet ? packet->type : QStringLiteral("nil"))
                                    << " bytes=" << frame.size();
    // An unreadable frame is skipped, and the link goes on.
    if (!packet)
        return false;
    const KDEConnectPairing::LinkFrame kind = KDEConnectPairing::classify(*packet);
    // A pair reply that says yes does not end here; it goes on through the steps below.
    if (const auto* reply = std::get_if<KDEConnectPairing::link_frame::PairReply>(&kind); reply && !reply->body.pair) {
        modules_.memory.handlePhoneUnpaired(link);
        return true;
    }
    if (packet->type == ShareRequestBody::packetType) {
        modules_.incomingShares.handleShareRequest(*packet, link);
        return false;
    }
    if (packet->type == SFTPMountBody::packetType) {
        modules_.photos.handleSFTPAnswer(*packet, link);
        return false;
    }

    // The module sees the packet before the state does, and the packet is still decoded and folded
    // in afterwards.
    routeToFeature(*packet, link);

    std::optional<DecodedFrame> decoded = KDEFrameDecoder::decodePacket(*packet);
    DeviceFeatureState* state = session_.featureState ? &*session_.featureState : nullptr;
    if (decoded && state) {
        // The mark has to be set before apply, which takes the decoded frame over.
        if (auto* sms = std::get_if<decoded_frame::Sms>(&*decoded); sms && session_.openMessageReconcileWindows > 0)
            sms->isListReply = true;
        std::optional<DeviceFeatureUpdate> update = state->apply(std::move(*decoded), session_.clock.now());
        if (update) {
            std::visit(Overloaded {
                           [&](device_feature_update::Status& status) {
                               session_.emitEvent(device_event::StatusUpdated {std::move(status.status)});
                           },
                           [&](device_feature_update::Notifications& list) {
                               session_.emitEvent(device_event::NotificationsUpdated {std::move(list.notifications)});
                               takeBanner();
                           },
                           [&](device_feature_update::Clipboard& clipboard) {
                               session_.emitEvent(device_event::ClipboardUpdated {std::move(clipboard.items)});
                           },
                           [&](device_feature_update::Messages& messages) {
                               // No banner is taken here: one for a text stays pending until the
                               // block for SMS packets below.
                               session_.emitEvent(device_event::MessagesUpdated {std::move(messages.threads)});
                           },
                           [&](device_feature_update::Calls& calls) {
                               session_.emitEvent(device_event::CallsUpdated {std::move(calls.telephony)});
                               takeBanner();
                           },
                       },
                       *update);
        }
    }

    // This runs after the fold, so the open conversation is compared with the new messages already
    // in the state.
    if (packet->type == u"kdeconnect.sms.messages") {
        if (session_.openConversationThread)
            modules_.conversations.emitOpenConversationIfChanged(*session_.openConversationThread);
        if (session_.featureState) {
            // The exchange empties the slot before the wait begins, so a later packet cannot take
            // the same banner again.
            if (std::optional<BannerRequest> banner = std::exchange(session_.featureState->pendingBanner, std::nullopt))
                session_.tasks.start(deferMessageBanner(std::move(*banner), session_.pairedDeviceId));
        }
    }
    return false;
}

void IncomingDispatch::routeToFeature(const NetworkPacket& packet, const ControlLink* link)
{
    const QString& type = packet.type;
    if (type == u"kdeconnect.mpris")
        modules_.media.handleMpris(packet, link);
    else if (type == u"kdeconnect.contacts.response_uids_timestamps")
        modules_.contacts.handleContactTimestamps(packet, link);
    else if (type == u"kdeconnect.contacts.response_vcards")
        modules_.contacts.handleContactVCards(packet, link);
    else if (type == u"kdeconnect.sms.attachment_file")
        modules_.attachments.handleAttachmentFile(packet, link);
    else if (type == u"kdeconnect.notification")
        modules_.icons.startNotificationIconDownload(packet, link); // and then folded in below
}

// Needs a phone state, as it reads the slot without checking; its callers run while an update from
// that state is being handled.
void IncomingDispatch::takeBanner()
{
    if (std::optional<BannerRequest> banner = std::exchange(session_.featureState->pendingBanner, std::nullopt))
        session_.emitEvent(device_event::NotificationBanner {std::move(*banner)});
}

// The arguments are taken by value because the coroutine outlives its caller's variables while it
// sleeps.
QCoro::Task<> IncomingDispatch::deferMessageBanner(BannerRequest banner, std::optional<QString> deviceId)
{
    QCoro::Task<> waiting = session_.sleep(messageBannerDelay);
    co_await waiting;
    deliverDeferredMessageBanner(banner, deviceId);
}

void IncomingDispatch::deliverDeferredMessageBanner(const BannerRequest& banner, const std::optional<QString>& deviceId)
{
    // During the wait the phone may have been unpaired or another one paired, and a banner for the
    // earlier phone must not appear.
    if (deviceId != session_.pairedDeviceId || !session_.featureState)
        return;
    // Asked after the wait and not before, so that a notification which came in meanwhile counts.
    if (!session_.featureState->isDuplicateBanner(banner, session_.clock.now()))
        session_.emitEvent(device_event::NotificationBanner {banner});
}

} // namespace nimbrel
