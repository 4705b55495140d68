/*
 * Defines the tray's log category, which drops debug messages by default.
 */
#include "ui/menubar/MenuBarLog.h"

Q_LOGGING_CATEGORY(logMenuBar, "nimbrel.menubar", QtInfoMsg)
