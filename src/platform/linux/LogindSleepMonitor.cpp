#include "platform/linux/LogindSleepMonitor.h"

#include "base/Log.h"

namespace nimbrel {

LogindSleepMonitor::LogindSleepMonitor(QObject* parent)
    : SleepMonitor(parent)
{
}

LogindSleepMonitor::LogindSleepMonitor(QDBusConnection systemBus, QObject* parent)
    : SleepMonitor(parent)
    , bus_(std::move(systemBus))
{
}

void LogindSleepMonitor::start()
{
    if (!bus_)
        bus_ = QDBusConnection::systemBus();
    const bool subscribed
        = bus_->connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                       SLOT(onPrepareForSleep(bool)));
    if (!subscribed)
        qCWarning(logLifecycle) << "cannot watch logind for sleep and wake";
}

void LogindSleepMonitor::onPrepareForSleep(bool sleeping)
{
    if (sleeping)
        Q_EMIT aboutToSleep();
    else
        Q_EMIT wokeUp();
}

} // namespace nimbrel
