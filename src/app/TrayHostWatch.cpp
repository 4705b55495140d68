#include "app/TrayHostWatch.h"

#include "ui/kit/ScreenSelection.h"

#include <QDBusConnectionInterface>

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
    // Asked once, and waited for: the main window reads the answer as it is built.
    if (bus.isConnected() && bus.interface())
        setWatcherPresent(bus.interface()->isServiceRegistered(watcherName).value());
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
