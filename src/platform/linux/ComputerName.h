#pragma once

#include <QString>

namespace nimbrel {

// The name people gave this computer: the pretty name the hostname service
// keeps in its machine-info file (read directly, so that starting never waits
// for the service to be started on the system bus), else the host name.
QString computerName(const QString& machineInfoFile = QStringLiteral("/etc/machine-info"));

// The value of PRETTY_HOSTNAME in machine-info text: shell-like assignments,
// the value bare, 'single' or "double" quoted, the last assignment winning.
QString prettyHostnameIn(const QString& machineInfo);

} // namespace nimbrel
