#pragma once

#include "platform/LocalNetwork.h"

namespace nimbrel {

// Every IPv4 address of this network namespace's interfaces, in the order the
// kernel lists them, with whether a device backs each interface and whether
// the default route leaves through it.
QList<InterfaceAddress> currentInterfaceAddresses();

} // namespace nimbrel
