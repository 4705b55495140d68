#pragma once

#include "state/AppFolders.h"

#include <memory>

namespace nimbrel {
class Clock;
class ConnectionService;
class DeviceTransport;
class Settings;
} // namespace nimbrel

namespace nimbrel::testing {

// A hub over a transport, made where the transport's own headers are not
// seen: both sides have a type of the same name.
class StandInHub {
public:
    StandInHub(DeviceTransport& transport, Clock& clock, Settings& settings, AppFolders folders);
    ~StandInHub();

    ConnectionService& hub() const { return *hub_; }
    bool reachable() const;
    // The phone is reachable and its notifications are listed.
    bool listsNotifications() const;
    // The phone is reachable and a call rings on it.
    bool ringing() const;

private:
    std::unique_ptr<ConnectionService> hub_;
};

} // namespace nimbrel::testing
