#include "platform/linux/ComputerName.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QSysInfo>

namespace nimbrel {

QString computerName(const QDBusConnection& systemBus)
{
    if (systemBus.isConnected()) {
        // One plain call: an interface object would first ask the service to describe itself.
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.hostname1"),
                                                          QStringLiteral("/org/freedesktop/hostname1"),
                                                          QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
        get << QStringLiteral("org.freedesktop.hostname1") << QStringLiteral("PrettyHostname");
        const QDBusReply<QDBusVariant> reply = systemBus.call(get, QDBus::Block, 2000);
        if (reply.isValid()) {
            const QString pretty = reply.value().variant().toString();
            if (!pretty.trimmed().isEmpty())
                return pretty;
        }
    }
    return QSysInfo::machineHostName();
}

} // namespace nimbrel
