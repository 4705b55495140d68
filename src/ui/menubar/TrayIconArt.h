#pragma once

#include "model/MenuBarPresentation.h"

#include <QIcon>
#include <QImage>

namespace nimbrel {

// The tray icon drawn from its label: the style's glyph in white with a thin
// dark halo so it reads on light and dark panels alike, green while a call
// rings, and the badge painted into the corner, since a StatusNotifier host
// shows no title beside an icon. One picture per size from 16 to 48 pixels.
namespace tray_icon_art {

inline constexpr int sizes[] = {16, 22, 24, 32, 48};

QImage draw(const MenuBarPresentation::Label& label, int size);
QIcon icon(const MenuBarPresentation::Label& label);

} // namespace tray_icon_art
} // namespace nimbrel
