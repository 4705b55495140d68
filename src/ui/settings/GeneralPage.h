#pragma once

#include "ui/settings/SettingsContext.h"

class QWidget;

namespace nimbrel {

// Start-up, the tray icon, the demo, received files, battery use and the
// phone's battery advice.
QWidget* makeGeneralPage(const SettingsContext& context);

} // namespace nimbrel
