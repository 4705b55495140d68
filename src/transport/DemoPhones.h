#pragma once

#include "model/DeviceStatus.h"
#include "model/PairingState.h"

#include <QList>

namespace nimbrel {

// The two phones the demo's discovery finds. Their ids pass every check a
// real phone's id passes, so the demo takes the same roads through the app.
const QList<DiscoveredDevice>& demoPhones();

// What the demo phone reports when a pairing with `device` is accepted: the
// first demo phone has a status of its own, any other device the second's.
DeviceStatus demoPairingStatus(const DiscoveredDevice& device);

} // namespace nimbrel
