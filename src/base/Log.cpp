/*
 * Defines the logging categories with their names and default threshold: QtInfoMsg leaves debug
 * messages off, and info and above on, until logging rules say otherwise.
 */
#include "base/Log.h"

Q_LOGGING_CATEGORY(logSettings, "nimbrel.settings", QtInfoMsg)
Q_LOGGING_CATEGORY(logLoginItem, "nimbrel.loginitem", QtInfoMsg)
Q_LOGGING_CATEGORY(logTransport, "nimbrel.transport", QtInfoMsg)
Q_LOGGING_CATEGORY(logDiscovery, "nimbrel.discovery", QtInfoMsg)
Q_LOGGING_CATEGORY(logLifecycle, "nimbrel.lifecycle", QtInfoMsg)
Q_LOGGING_CATEGORY(logSFTP, "nimbrel.sftp", QtInfoMsg)
Q_LOGGING_CATEGORY(logShell, "nimbrel.shell", QtInfoMsg)
Q_LOGGING_CATEGORY(logWindows, "nimbrel.windows", QtInfoMsg)
Q_LOGGING_CATEGORY(logUpdates, "nimbrel.updates", QtInfoMsg)
Q_LOGGING_CATEGORY(logLibraries, "nimbrel.libraries", QtInfoMsg)
