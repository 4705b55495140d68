#pragma once

#include "ui/kit/Layout.h"

namespace nimbrel {

class KeymapSource;
class ObservedSettings;
class OpenShortcutController;

// "Keyboard Shortcut": the one shortcut that brings Nimbrel to the front,
// recorded, refused with the rule, or cleared; its row says when the desktop
// would not take it. Keys are captioned in the layout `keymap` reads now
// (null: by their names).
layout::Item keyboardShortcutSection(ObservedSettings& settings, OpenShortcutController& controller,
                                     KeymapSource* keymap);

} // namespace nimbrel
