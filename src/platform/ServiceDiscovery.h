#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace nimbrel {

// One service instance that a browse saw, as a resolve needs it back.
struct BrowsedService {
    QString name;
    QString type;
    QString domain;
    int interfaceIndex = -1; // where it was seen; -1 for any

    friend bool operator==(const BrowsedService&, const BrowsedService&) = default;
};

// Where a service can be reached, with its TXT record as key-value pairs
// (keys in lower case, the first of a repeated key kept).
struct ResolvedService {
    QString address; // an IPv4 literal
    quint16 port = 0;
    QHash<QString, QString> txt;

    friend bool operator==(const ResolvedService&, const ResolvedService&) = default;
};

// A running browse for one service type: reports each service as it appears;
// removals are not reported.
class ServiceBrowse : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void serviceFound(const nimbrel::BrowsedService& service);
    // The browse has ended for good (refused, or the daemon went away).
    void failed(const QString& reason);
};

// One resolve in flight; destroying it abandons the resolve.
class ServiceResolve : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // Emitted once: where the service is, or nothing when it could not be resolved.
    void finished(const std::optional<nimbrel::ResolvedService>& service);
};

// The desktop's multicast DNS service discovery, over IPv4. Both calls return
// at once; results arrive as signals on the caller's thread.
class ServiceDiscovery {
public:
    virtual ~ServiceDiscovery() = default;

    virtual std::unique_ptr<ServiceBrowse> browse(const QString& type, const QString& domain) = 0;
    virtual std::unique_ptr<ServiceResolve> resolve(const BrowsedService& service) = 0;
};

} // namespace nimbrel
