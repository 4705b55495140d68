#pragma once

#include <QLoggingCategory>

// The program's start-up, instances, windows and updates.
Q_DECLARE_LOGGING_CATEGORY(logShell)
Q_DECLARE_LOGGING_CATEGORY(logWindows)
Q_DECLARE_LOGGING_CATEGORY(logUpdates)
