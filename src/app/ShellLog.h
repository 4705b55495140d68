#pragma once

#include <QLoggingCategory>

// The program's start-up, instances and windows.
Q_DECLARE_LOGGING_CATEGORY(logShell)
Q_DECLARE_LOGGING_CATEGORY(logWindows)
