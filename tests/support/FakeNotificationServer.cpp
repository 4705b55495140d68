/*
 * Stands in for the desktop's notification service on a test bus. Notify stores each banner under
 * its id, where tests look it up with shown() or find(), and closing a banner removes it and
 * signals that back to the client. Nothing answers on the bus until start() has succeeded.
 */
#include "support/FakeNotificationServer.h"

#include <QDBusConnectionInterface>

namespace nimbrel::testing {

namespace {
const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString bannersConnection = QStringLiteral("nimbrel-fake-notification-server");
} // namespace

FakeNotificationServer::FakeNotificationServer(const QString& busAddress, QStringList capabilities)
    : capabilities_(std::move(capabilities))
    , bus_(QDBusConnection::connectToBus(busAddress, bannersConnection))
{
}

FakeNotificationServer::~FakeNotificationServer()
{
    stop();
    QDBusConnection::disconnectFromBus(bannersConnection);
}

bool FakeNotificationServer::start()
{
    // Exporting the signals is what carries the class's Q_EMITs onto the bus; the name comes last,
    // once the object can answer.
    return bus_.isConnected()
        && bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && bus_.registerService(serviceName);
}

void FakeNotificationServer::stop()
{
    // Tests may stop the server themselves; the destructor then calls this again.
    if (!bus_.isConnected())
        return;
    bus_.unregisterService(serviceName);
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
}

const FakeNotificationServer::Shown* FakeNotificationServer::find(const QString& summary) const
{
    // Runs in order of id, so among equal summaries the lowest id wins. The pointer is good only
    // until that banner is closed.
    for (const auto& [id, banner] : shown_) {
        if (banner.summary == summary)
            return &banner;
    }
    return nullptr;
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int)
{
    ++notifyCalls_;
    // The call is already counted here, but the banner is not yet in shown_.
    if (notified)
        notified();
    // An id is reused only while its banner is showing: on a fresh server, replacing 5 gives id 1,
    // and replacing 1 then gives 1 again with nextId_ still 2.
    const uint id = replacesId != 0 && shown_.count(replacesId) ? replacesId : nextId_++;
    shown_[id] = Shown {id, appName, appIcon, summary, body, actions, hints};
    return id;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    // An unknown or already closed id emits nothing. Reason 3 means closed by a call to
    // CloseNotification.
    if (shown_.erase(id) > 0)
        Q_EMIT NotificationClosed(id, 3);
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion) const
{
    vendor = QStringLiteral("Nimbrel tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}

} // namespace nimbrel::testing
