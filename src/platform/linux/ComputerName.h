#pragma once

#include <QDBusConnection>
#include <QString>

namespace nimbrel {

// The name people gave this computer: the hostname service's pretty name,
// else the host name.
QString computerName(const QDBusConnection& systemBus = QDBusConnection::systemBus());

} // namespace nimbrel
