#pragma once

#include "ui/settings/SettingsContext.h"

class QWidget;

namespace nimbrel {

// Start-up, the tray icon, the open shortcut, the demo, received files, the
// share command, the local marks on conversations, battery use and the
// phone's battery advice.
QWidget* makeGeneralPage(const SettingsContext& context);

} // namespace nimbrel
