#pragma once

#include "support/NetworkNamespace.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

// An avahi-daemon inside a network namespace of the test's, with its own /run
// and /etc/avahi in a private mount namespace, so that nothing of the
// machine's is read or changed. Ended by its id.
namespace nimbrel::testing {

struct AvahiServiceRecord {
    QString name;
    QString type;
    quint16 port = 0;
    QList<QByteArray> txt; // "key=value" strings
};

class AvahiDaemon {
public:
    struct Config {
        QString hostName;
        QString interface; // the only one it uses
        std::optional<QString> busAddress; // its system bus; none: no D-Bus at all
        QList<AvahiServiceRecord> services; // published from static service files
    };

    static bool available();

    AvahiDaemon(const NetworkNamespace& where, Config config);
    ~AvahiDaemon();
    AvahiDaemon(const AvahiDaemon&) = delete;
    AvahiDaemon& operator=(const AvahiDaemon&) = delete;

    // Runs the event loop until the daemon is up and has published every
    // service; false at the bound or when it ended.
    bool waitUntilReady(std::chrono::milliseconds bound = std::chrono::seconds(20));
    QByteArray log() const { return log_; }

private:
    QTemporaryDir folder_;
    Config config_;
    std::unique_ptr<QProcess> process_;
    QByteArray log_;
};

// A phone that advertises itself over mDNS as the phone's app does (instance
// name and "id" the device id; "name", "type" and "protocol" 8) from the
// phone's host, and our own daemon on the computer's host, on `busAddress` as
// its system bus.
struct AdvertisedPhone {
    AdvertisedPhone(const TwoHosts& hosts, const QString& busAddress, const QString& deviceId,
                    const QString& deviceName, quint16 tcpPort = 1716);
    // Both daemons up and the record published; their logs tell otherwise.
    ::testing::AssertionResult waitUntilReady();

    AvahiDaemon phone;
    AvahiDaemon computer;
};

} // namespace nimbrel::testing
