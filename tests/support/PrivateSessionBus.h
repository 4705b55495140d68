#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace nimbrel::testing {

// A private session bus in a temporary home, with a keyring daemon on demand.
// The process's DBUS_SESSION_BUS_ADDRESS points at it while it lives.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    bool busRunning() const { return !address_.isEmpty(); }
    // Where to connect, for a daemon or a connection that stands in for the system bus.
    const QString& address() const { return address_; }
    // Where a service file makes a name startable by the bus (after ReloadConfig);
    // empty at first, so nothing is.
    QString serviceFolder() const;
    // Starts the keyring, unlocking (or creating) the login keyring with this
    // password; a wrong password for an existing keyring leaves it locked.
    bool startKeyring(const QByteArray& password);
    void stopKeyring();

private:
    QTemporaryDir home_;
    QString address_;
    qint64 busPid_ = 0;
    std::unique_ptr<QProcess> keyring_;
    QByteArray previousAddress_;
};

} // namespace nimbrel::testing
