#pragma once

#include "platform/NetworkPathMonitor.h"

namespace nimbrel {

// The network path of the calling thread's network namespace, read now from
// the kernel (interfaces and the main routing table).
NetworkPath currentNetworkPath();

} // namespace nimbrel
