#pragma once

#include "platform/ServiceDiscovery.h"

#include <QDBusConnection>

namespace nimbrel {

// Multicast DNS through the Avahi daemon over D-Bus (the system bus unless
// another is handed in). Never blocks: every call to the daemon is
// asynchronous. A daemon that is missing, or goes away, fails the browse.
class AvahiServiceDiscovery final : public ServiceDiscovery {
public:
    explicit AvahiServiceDiscovery(QDBusConnection bus = QDBusConnection::systemBus());

    std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain) override;
    std::unique_ptr<ServiceResolve> resolve(const BrowsedService& service) override;

private:
    QDBusConnection bus_;
};

} // namespace nimbrel
