#pragma once

#include "platform/ServiceDiscovery.h"

#include <QList>
#include <QPair>
#include <QPointer>

// Header-only, so that test helpers never link the platform library.
namespace nimbrel::testing {

// Multicast DNS of the test's: records every browse and resolve and hands
// them to the test, which emits their signals (or never does).
class FakeServiceDiscovery final : public ServiceDiscovery {
public:
    struct Resolve {
        BrowsedService service;
        QPointer<ServiceResolve> request; // null once the caller dropped it
    };

    std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain) override
    {
        auto browse = std::make_unique<ServiceBrowse>();
        browses.append({type, domain});
        lastBrowse = browse.get();
        return browse;
    }

    std::unique_ptr<ServiceResolve> resolve(const BrowsedService& service) override
    {
        auto request = std::make_unique<ServiceResolve>();
        resolves.append({service, request.get()});
        return request;
    }

    QList<QPair<QString, QString>> browses; // type and domain of each browse
    QPointer<ServiceBrowse> lastBrowse;
    QList<Resolve> resolves;
};

} // namespace nimbrel::testing
