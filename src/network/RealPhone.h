#pragma once

#include "transport/NetworkPhone.h"

#include <memory>

namespace nimbrel {

class KDEConnectTransport;

class RealPhone : public NetworkPhone {
public:
    RealPhone(Clock& clock, Settings& settings, const AppFolders& folders, QThread& thread);
    ~RealPhone() override;

    DeviceTransport& transport() override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
    std::unique_ptr<KDEConnectTransport> transport_; // destroyed first: it holds on to the parts
};

} // namespace nimbrel
