#pragma once

#include "ui/settings/SettingsContext.h"

class QWidget;

namespace nimbrel {

// Banners, their permission, the battery alert, and each phone app's mirroring and alert.
QWidget* makeNotificationsPage(const SettingsContext& context);

} // namespace nimbrel
