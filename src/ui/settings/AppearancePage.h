#pragma once

#include "ui/settings/SettingsContext.h"

#include <QString>

class QWidget;

namespace nimbrel {

// The intensity as shown: the nearest whole percent, halves away from zero.
QString intensityPercentText(double intensity);

// The accent colour, the sidebar's tiles and the background gradient.
QWidget* makeAppearancePage(const SettingsContext& context);

} // namespace nimbrel
