#pragma once

#include "base/Clock.h"
#include "state/AppFolders.h"

#include <QThread>

#include <memory>

namespace nimbrel {

class DemoFolder;
class DeviceTransport;
class NetworkPhone;
class Settings;

// The transport chosen at start ("transportPreference": only "demo" gives the
// demo phone) on a thread of its own. The real phone comes from the network
// module, opened only by `openNetwork`, so that a start does not wait for the
// network libraries; until then its calls wait.
class PhoneLine {
public:
    PhoneLine(Clock& clock, Settings& settings, AppFolders folders);
    ~PhoneLine();
    PhoneLine(const PhoneLine&) = delete;
    PhoneLine& operator=(const PhoneLine&) = delete;

    DeviceTransport& transport() const { return *transport_; }
    bool isDemo() const { return isDemo_; }
    // Where the demo phone's photos, files and MMS parts become files; none on the real phone.
    DemoFolder* demoFolder() const;

    // Makes the real phone, once; nothing on the demo phone.
    void openNetwork();

private:
    Clock& clock_;
    Settings& settings_;
    AppFolders folders_;
    QThread thread_;
    bool isDemo_;
    bool opened_ = false;
    std::unique_ptr<DeviceTransport> transport_;
    std::unique_ptr<NetworkPhone> real_;
};

} // namespace nimbrel
