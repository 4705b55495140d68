#include "base/Log.h"

Q_LOGGING_CATEGORY(logSettings, "nimbrel.settings", QtInfoMsg)
