#pragma once

#include <QString>

namespace nimbrel::bus_names {

// Where other programs reach the running Nimbrel on the session bus.
inline const QString service = QStringLiteral("com.tolvane.Nimbrel");
inline const QString path = QStringLiteral("/com/tolvane/Nimbrel");
inline const QString phoneInterface = QStringLiteral("com.tolvane.Nimbrel.Phone");
inline const QString servicesInterface = QStringLiteral("com.tolvane.Nimbrel.Services");
inline const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
inline const QString errorPrefix = QStringLiteral("com.tolvane.Nimbrel.Error.");

} // namespace nimbrel::bus_names
