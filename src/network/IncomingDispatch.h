#pragma once

#include "model/BannerRequest.h"
#include "protocol/NetworkPacket.h"
#include "network/ControlLink.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

class TransportSession;
struct TransportModules;

// Where each packet of the live link goes: the pairing memory for the
// phone's unpair, else decoded and folded into the phone's state, whose
// answer goes out as events.
class IncomingDispatch {
public:
    // An incoming text's banner waits this long, so that the phone's own
    // notification of the same text can make it a duplicate.
    static constexpr std::chrono::seconds messageBannerDelay {5};

    IncomingDispatch(TransportSession& session, TransportModules& modules)
        : session_(session)
        , modules_(modules)
    {
    }

    // True when the receive loop must stop: `link` is not the live link, or
    // the phone ended the pairing.
    bool handleIncomingPacket(const QByteArray& frame, const ControlLink* link);
    void deliverDeferredMessageBanner(const BannerRequest& banner, const std::optional<QString>& deviceId);

private:
    // The packets a feature module handles itself.
    void routeToFeature(const NetworkPacket& packet, const ControlLink* link);
    void takeBanner();
    QCoro::Task<> deferMessageBanner(BannerRequest banner, std::optional<QString> deviceId);

    TransportSession& session_;
    TransportModules& modules_;
};

} // namespace nimbrel
