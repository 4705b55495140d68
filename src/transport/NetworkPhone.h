#pragma once

#include "state/AppFolders.h"

class QThread;

namespace nimbrel {

class Clock;
class DeviceTransport;
class Settings;

// The real phone over the local network: its transport with discovery, the
// key stores and this computer's identity. The network module makes it; the
// program opens that module only once it needs the network.
class NetworkPhone {
public:
    virtual ~NetworkPhone() = default;
    virtual DeviceTransport& transport() = 0;
};

// The module's entry point. What it makes lives on `thread` and is to be
// destroyed there.
inline constexpr char makeNetworkPhoneEntry[] = "nimbrel_make_network_phone";
using MakeNetworkPhone = NetworkPhone* (*)(Clock& clock, Settings& settings, const AppFolders& folders, QThread& thread);

} // namespace nimbrel
