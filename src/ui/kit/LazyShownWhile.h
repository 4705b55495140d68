#pragma once

#include "ui/kit/Layout.h"

#include <functional>

namespace nimbrel::layout {

// As `shownWhile`, but built the first time `holds` answers true and kept
// from then on: what a screen may never show costs nothing until it does.
// Its controls take their place in the focus chain where the item stands,
// not after the window's last control.
Item lazyShownWhile(std::function<bool()> holds, std::function<Item()> make);

} // namespace nimbrel::layout
