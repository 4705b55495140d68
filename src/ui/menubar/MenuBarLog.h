#pragma once

#include <QLoggingCategory>

// The tray's lines, each opening with a two-letter tag: RA (the icon made or
// made again), OC (another window came to the front), IP (Escape closed the panel).
Q_DECLARE_LOGGING_CATEGORY(logMenuBar)
