#pragma once

#include "model/PairingState.h"
#include "protocol/IdentityBody.h"

#include <QHash>
#include <QString>

#include <optional>

namespace nimbrel {

// The device an announced identity shows, or nothing when it is our own, has
// an id phones would refuse, is neither a phone nor a tablet, or has no name
// left once cleaned.
std::optional<DiscoveredDevice> discoveredDevice(const IdentityBody& identity, const QString& ownDeviceId);

// The identity an mDNS service announces in its TXT record ("id", else the
// service name; "name"; "type"; "protocol" as a strict decimal), reachable
// at the resolved port; nothing for our own id, an invalid id, an empty
// record or a missing or malformed "protocol".
std::optional<IdentityBody> identityFromTxtRecord(const QHash<QString, QString>& txt, const QString& serviceName,
                                                  qint64 tcpPort, const QString& ownDeviceId);

} // namespace nimbrel
