#pragma once

#include "model/PairingState.h"
#include "network/PhoneEndpoint.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace nimbrel {

// What the transport needs of discovery: where a phone can be dialled, when
// a dial may go out, and the phones it sees. Discovery is unauthenticated, so
// an address is only ever a suggestion to dial.
class PhoneFinder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The start command: listen, broadcast afresh and browse.
    virtual void start() = 0;
    // The stop command: broadcasts end, the rest goes on.
    virtual void stopBroadcasting() = 0;

    // The address to dial for the phone, if any was seen.
    virtual std::optional<PhoneEndpoint> dialTarget(const QString& deviceId) const = 0;
    // The certificate at this address was not the pin: dial the phone's other addresses.
    virtual void markRefused(const QString& deviceId, const QString& address) = 0;
    // The phone's pin changed or went: what its addresses showed says nothing now.
    virtual void clearRefusals(const QString& deviceId) = 0;

    // How long to wait before dialling the address: the phone meets a second
    // contact from one address within a second with silence.
    virtual std::chrono::nanoseconds reserveDial(const QString& address) = 0;
    // No broadcast goes out while the answer is held.
    virtual std::shared_ptr<void> pauseBroadcasts() = 0;

Q_SIGNALS:
    // A phone showed itself; again each time it is seen.
    void discovered(const nimbrel::DiscoveredDevice& device);
    void failed(nimbrel::DiscoveryFailure failure);
    // This computer's network moved (a link, an address or a route): a
    // phone that could not be reached may answer now.
    void networkChanged();
};

} // namespace nimbrel
