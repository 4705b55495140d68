#pragma once

#include "base/Clock.h"
#include "state/AppFolders.h"

#include <QThread>

#include <memory>

namespace nimbrel {

class DeviceTransport;
class Settings;

// The transport chosen at start ("transportPreference": only "demo" gives the
// demo phone) on a thread of its own, with whatever the real phone needs
// beside it: discovery, the key stores and this computer's identity.
class PhoneLine {
public:
    PhoneLine(Clock& clock, Settings& settings, AppFolders folders);
    ~PhoneLine();
    PhoneLine(const PhoneLine&) = delete;
    PhoneLine& operator=(const PhoneLine&) = delete;

    DeviceTransport& transport() const { return *transport_; }
    bool isDemo() const { return isDemo_; }

private:
    struct RealPhoneParts;

    QThread thread_;
    bool isDemo_;
    std::unique_ptr<RealPhoneParts> real_;
    std::unique_ptr<DeviceTransport> transport_;
};

} // namespace nimbrel
