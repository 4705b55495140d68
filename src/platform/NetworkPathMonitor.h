#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace nimbrel {

// The computer's network as far as reaching a phone on the local network
// goes: its IPv4 addresses on up interfaces other than loopback, and its
// default routes. Whether the internet answers plays no part.
struct NetworkPath {
    QSet<QString> addresses; // "interface index/address/prefix length"
    QSet<QString> defaultRoutes; // "interface index/gateway"

    bool isUsable() const { return !addresses.isEmpty(); }

    friend bool operator==(const NetworkPath&, const NetworkPath&) = default;
};

// Reports the network path: once at start, then whenever an address or a
// default route has appeared or gone. Nothing else counts as a change.
class NetworkPathMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start() = 0;

Q_SIGNALS:
    void pathChanged(const nimbrel::NetworkPath& path);
};

} // namespace nimbrel
