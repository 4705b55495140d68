#pragma once

#include "ui/settings/SettingsContext.h"

class QWidget;

namespace nimbrel {

// What the main window does when a call comes in, and a preview of one.
QWidget* makeCallsPage(const SettingsContext& context);

} // namespace nimbrel
