#pragma once

#include "ui/kit/Layout.h"

#include <functional>

namespace nimbrel::layout {

// As `shownWhile`, but built the first time `holds` answers true and kept
// from then on: what a screen may never show costs nothing until it does.
// Its controls take their place in the focus chain where the item stands,
// not after the window's last control.
Item lazyShownWhile(std::function<bool()> holds, std::function<Item()> make);

// Moves the controls of `host`, made after its window was put together (and
// so at the end of its focus chain), to just after the last stop before it,
// or just after `after`.
void placeInFocusChain(QWidget* host);
void placeInFocusChain(QWidget* host, QWidget* after);

} // namespace nimbrel::layout
