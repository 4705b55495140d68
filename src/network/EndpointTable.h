#pragma once

#include "network/PhoneEndpoint.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace nimbrel {

// Where discovered phones can be reached: the phones admitted most recently,
// each with the addresses it was seen at, newest first. Anyone on the network
// can claim a phone's id, so one claim never replaces the others: a dial that
// meets a certificate other than the pin marks that address refused, and the
// phone's other addresses stay to be dialled. Bounded in phones and addresses.
class EndpointTable {
public:
    static constexpr qsizetype maximumPhones = 32;
    static constexpr qsizetype maximumAddressesPerPhone = 4;

    // Records a sighting: the phone becomes the most recent, the address its
    // newest (with this port and identity), a refused address stays refused.
    // The least recent phone makes room, and within a phone its oldest
    // refused address, else its oldest.
    void upsert(const QString& deviceId, const PhoneEndpoint& endpoint);

    // The endpoint to dial: the newest address not refused.
    std::optional<PhoneEndpoint> dialTarget(const QString& deviceId) const;
    // Every address of the phone, newest first, refused ones included.
    QList<PhoneEndpoint> endpoints(const QString& deviceId) const;
    // The phones, least recently admitted first.
    QStringList deviceIds() const { return order_; }

    // The phone's certificate at this address was not the pin.
    void markRefused(const QString& deviceId, const QString& address);
    // The pin changed (the phone was paired anew or forgotten): what its
    // addresses showed before says nothing now.
    void clearRefusals(const QString& deviceId);

private:
    struct Sighting {
        PhoneEndpoint endpoint;
        bool refused = false;
    };

    QHash<QString, QList<Sighting>> phones_;
    QStringList order_;
};

} // namespace nimbrel
