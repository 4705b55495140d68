#include "platform/linux/ComputerName.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QSysInfo>

namespace nimbrel {

QString computerName(const QDBusConnection& systemBus)
{
    if (systemBus.isConnected()) {
        QDBusInterface properties(QStringLiteral("org.freedesktop.hostname1"), QStringLiteral("/org/freedesktop/hostname1"),
                                  QStringLiteral("org.freedesktop.DBus.Properties"), systemBus);
        properties.setTimeout(2000);
        const QDBusReply<QDBusVariant> reply = properties.call(
            QStringLiteral("Get"), QStringLiteral("org.freedesktop.hostname1"), QStringLiteral("PrettyHostname"));
        if (reply.isValid()) {
            const QString pretty = reply.value().variant().toString();
            if (!pretty.trimmed().isEmpty())
                return pretty;
        }
    }
    return QSysInfo::machineHostName();
}

} // namespace nimbrel
