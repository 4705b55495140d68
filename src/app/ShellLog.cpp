/*
 * Defines the logging categories, whose names are what logging filter rules match.
 */
#include "app/ShellLog.h"

Q_LOGGING_CATEGORY(logShell, "nimbrel.shell")
Q_LOGGING_CATEGORY(logWindows, "nimbrel.windows")
