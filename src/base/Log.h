#pragma once

#include <QLoggingCategory>

// One category per area, named "nimbrel.<area>". Logs carry packet types, ids
// and sizes, never a body, a message text, a password or a key.
Q_DECLARE_LOGGING_CATEGORY(logSettings)
Q_DECLARE_LOGGING_CATEGORY(logLoginItem)
Q_DECLARE_LOGGING_CATEGORY(logTransport)
Q_DECLARE_LOGGING_CATEGORY(logDiscovery)
Q_DECLARE_LOGGING_CATEGORY(logLifecycle)
Q_DECLARE_LOGGING_CATEGORY(logSFTP)
Q_DECLARE_LOGGING_CATEGORY(logShell)
Q_DECLARE_LOGGING_CATEGORY(logWindows)
Q_DECLARE_LOGGING_CATEGORY(logUpdates)
Q_DECLARE_LOGGING_CATEGORY(logLibraries)
