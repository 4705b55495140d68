/*
 * Turns logind's sleep signal into aboutToSleep and wokeUp, and keeps a delay lock while the
 * computer is awake. Starting subscribes to the signal and asks for the lock, whose descriptor
 * arrives later in onInhibitor. On sleep the lock passes to the listeners of aboutToSleep; on wake
 * a new one is requested before wokeUp goes out.
 */
#include "platform/linux/LogindSleepMonitor.h"

#include "base/Log.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace nimbrel {

namespace {
const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

struct LogindSleepMonitor::Inhibitor {
    int fd = -1;
    ~Inhibitor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

LogindSleepMonitor::LogindSleepMonitor(QObject* parent)
    : SleepMonitor(parent)
{
}

LogindSleepMonitor::LogindSleepMonitor(QDBusConnection systemBus, QObject* parent)
    : SleepMonitor(parent)
    , bus_(std::move(systemBus))
{
}

LogindSleepMonitor::~LogindSleepMonitor() = default;

void LogindSleepMonitor::start()
{
    if (!bus_)
        bus_ = QDBusConnection::systemBus();
    const bool subscribed = bus_->connect(login1, login1Path, managerInterface, QStringLiteral("PrepareForSleep"), this,
                                          SLOT(onPrepareForSleep(bool)));
    if (!subscribed)
        qCWarning(logLifecycle) << "cannot watch logind for sleep and wake";
    takeInhibitor();
}

void LogindSleepMonitor::takeInhibitor()
{
    if (inhibitor_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(login1, login1Path, managerInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Nimbrel")
         << QStringLiteral("Telling the phone the computer goes to sleep") << QStringLiteral("delay");
    // Never waited on: the answer comes when it comes.
    bus_->callWithCallback(call, this, SLOT(onInhibitor(QDBusMessage)), SLOT(onNoInhibitor(QDBusError)));
}

void LogindSleepMonitor::onInhibitor(const QDBusMessage& reply)
{
    const auto descriptor = reply.arguments().value(0).value<QDBusUnixFileDescriptor>();
    // Two requests can be under way at once, one from start and one from a wake soon after. The
    // first answer wins; a later descriptor closes with its reply.
    if (inhibitor_ || !descriptor.isValid())
        return;
    // The reply closes its own descriptor when it goes, so a duplicate is kept.
    inhibitor_ = std::make_shared<Inhibitor>();
    // Close-on-exec, so the programs started from here (a relaunch, a browser)
    // never hold the sleep back.
    inhibitor_->fd = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
}

void LogindSleepMonitor::onNoInhibitor(const QDBusError& error)
{
    // Sleep and wake are still signalled without the lock; only the delay is missing.
    qCInfo(logLifecycle) << "logind gave no sleep delay:" << error.name();
}

void LogindSleepMonitor::onPrepareForSleep(bool sleeping)
{
    if (!sleeping) {
        takeInhibitor();
        Q_EMIT wokeUp();
        return;
    }
    // The inhibitor closes once the last holder of the delay lets go.
    const SleepDelay delay = std::exchange(inhibitor_, nullptr);
    // The member is already empty, so once this returns only copies kept by listeners hold the
    // sleep back.
    Q_EMIT aboutToSleep(delay);
}

} // namespace nimbrel
