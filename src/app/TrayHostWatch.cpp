#include "app/TrayHostWatch.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>

namespace nimbrel {

namespace {
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
}

TrayHostWatch::TrayHostWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , watcher_(watcherName, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) { setWatcherPresent(!owner.isEmpty()); });
    if (!bus.isConnected())
        return;
    const QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("NameHasOwner"))
        << watcherName;
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<bool> reply = *call;
        if (reply.isValid())
            setWatcherPresent(reply.value());
        call->deleteLater();
    });
}

bool TrayHostWatch::hasTrayHost() const
{
    return watcherPresent_ || QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayHostWatch::setWatcherPresent(bool present)
{
    if (present == watcherPresent_)
        return;
    watcherPresent_ = present;
    Q_EMIT changed();
}

} // namespace nimbrel
