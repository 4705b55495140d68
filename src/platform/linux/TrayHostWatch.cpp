#include "app/TrayHostWatch.h"

#include "ui/kit/ScreenSelection.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace nimbrel {

namespace {
const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
}

TrayHostWatch::TrayHostWatch(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , watcher_(watcherName, bus, QDBusServiceWatcher::WatchForOwnerChange)
{
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                followed_ = true;
                setWatcherPresent(!owner.isEmpty());
            });
    // Asked without waiting: only the menu's items depend on it, and they
    // follow the answer. A change heard meanwhile is newer than the answer.
    if (!bus.isConnected() || !bus.interface())
        return;
    auto* asked = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), watcherName), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<bool> reply = *call;
        if (!followed_ && !reply.isError())
            setWatcherPresent(reply.value());
    });
}

bool TrayHostWatch::hasTrayHost() const
{
    // An XEmbed tray owns the screen's tray selection. Asking the display
    // ourselves spares Qt's check, which asks the bus again on the way.
    return watcherPresent_.get() || screenSelectionOwned("_NET_SYSTEM_TRAY_S");
}

void TrayHostWatch::setWatcherPresent(bool present)
{
    if (present == watcherPresent_.peek())
        return;
    watcherPresent_.set(present);
    Q_EMIT changed();
}

} // namespace nimbrel
