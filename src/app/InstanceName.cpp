#include "app/InstanceName.h"

#include "base/Log.h"
#include "model/BusNames.h"

#include <QDBusConnectionInterface>

namespace nimbrel {

namespace {
const QString busService = QStringLiteral("org.freedesktop.DBus");
}

InstanceName::InstanceName(QDBusConnection bus, QObject& face, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , face_(face)
{
    // Heard from any sender and checked in the slot: naming the bus as the
    // sender here makes the connection wait for its owner's name first.
    bus_.connect(QString(), QStringLiteral("/org/freedesktop/DBus"), busService, QStringLiteral("NameLost"), this,
                 SLOT(onNameLost(QString)));
}

InstanceName::Claim InstanceName::claim(bool replace)
{
    if (!bus_.isConnected() || !bus_.interface())
        return Claim::noBus;
    // The object first: a call may come the moment the name is owned (a start
    // by the bus, a second launch), and the connection answers one to a
    // missing object at once.
    if (!bus_.registerObject(bus_names::path, &face_, QDBusConnection::ExportAdaptors))
        qCWarning(logShell) << "could not put the program's object on the bus";
    // One short call to the local bus before anything else starts: which
    // process is Nimbrel decides everything after it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus_.interface()->registerService(
        bus_names::service, replace ? QDBusConnectionInterface::ReplaceExistingService
                                    : QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::AllowReplacement);
    if (!reply.isValid()) {
        qCWarning(logShell) << "could not ask for the bus name:" << reply.error().name();
        return Claim::noBus;
    }
    return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Claim::owned : Claim::taken;
}

void InstanceName::onNameLost(const QString& name)
{
    if (message().service() != busService)
        return; // only the bus itself takes a name away
    if (name == bus_names::service)
        Q_EMIT lost();
}

} // namespace nimbrel
