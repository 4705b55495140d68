/*
 * Starts a dbus-daemon in a temporary folder, points this process's session bus address at it and
 * adds gnome-keyring-daemon on request. The constructor changes the environment last, after the
 * daemon has printed its address and pid; a return before that leaves address_ empty, which
 * busRunning() reports. QDBusConnection::sessionBus() is one connection shared by the process, so
 * the object must exist before its first use. The destructor ends the keyring, then the bus, and
 * puts the earlier address back.
 */
#include "support/PrivateSessionBus.h"

#include "support/Waiting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <csignal>

namespace nimbrel::testing {

namespace {
const char* busConfig = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth><servicedir>%1/services</servicedir>
<policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
</busconfig>)";

// Waits, at most 10 s, for a name to appear on the session bus (the private
// one: the process's address points there before anything connects).
bool waitForName(const QString& name)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusServiceWatcher watcher(name, bus, QDBusServiceWatcher::WatchForRegistration);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // The watcher is set up before this check, so a name that registers just after it still ends
    // the loop.
    if (!bus.interface()->isServiceRegistered(name))
        loop.exec();
    // The timer ends the loop as well, so the bus is asked again whether the name is there.
    return bus.interface()->isServiceRegistered(name);
}
} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    previousAddress_ = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QFile config(home_.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    // arg() fills both %1 places, so the socket and the services folder lie in the temporary home.
    config.write(QString::fromLatin1(busConfig).arg(home_.path()).toUtf8());
    config.close();
    QDir(home_.path()).mkdir(QStringLiteral("services"));

    // With --fork the started process exits once the daemon runs in the background. Its end
    // therefore means the bus is up, and the daemon is known by its printed pid, not through this
    // QProcess.
    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config.fileName(),
                                              QStringLiteral("--print-address=1"), QStringLiteral("--print-pid=1"),
                                              QStringLiteral("--fork")});
    if (!bus.waitForFinished(10000) || bus.exitCode() != 0)
        return;
    // Both values go to standard output, the address on the first line and the pid on the second.
    const QList<QByteArray> lines = bus.readAllStandardOutput().split('\n');
    if (lines.size() < 2)
        return;
    address_ = QString::fromUtf8(lines[0].trimmed());
    busPid_ = lines[1].trimmed().toLongLong();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus()
{
    stopKeyring();
    // The daemon removes its socket from the home folder as it ends: the
    // folder can only go once it has.
    if (busPid_ > 0 && ::kill(pid_t(busPid_), SIGTERM) == 0)
        waitForExit(busPid_);
    qputenv("DBUS_SESSION_BUS_ADDRESS", previousAddress_);
}

bool PrivateSessionBus::startKeyring(const QByteArray& password)
{
    if (!busRunning())
        return false;
    // A second call replaces the daemon but not its data folder, so a keyring from an earlier call
    // is found again and needs the password it was made with.
    stopKeyring();
    keyring_ = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The home and data folders lead into the temporary home, which keeps the user's own keyring
    // out of the test.
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
    keyring_->setProcessEnvironment(environment);
    keyring_->start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!keyring_->waitForStarted(10000))
        return false;
    // With --unlock the daemon reads the password from standard input up to its end, so the
    // channel has to be closed.
    keyring_->write(password);
    keyring_->closeWriteChannel();
    return waitForName(QStringLiteral("org.freedesktop.secrets"));
}

QString PrivateSessionBus::serviceFolder() const
{
    return home_.filePath(QStringLiteral("services"));
}

void PrivateSessionBus::stopKeyring()
{
    if (!keyring_)
        return;
    keyring_->terminate();
    if (!keyring_->waitForFinished(5000))
        keyring_->kill();
    // Destroying the QProcess also waits for a process that had to be killed.
    keyring_.reset();
}

} // namespace nimbrel::testing
