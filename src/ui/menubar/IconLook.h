#pragma once

#include "model/MenuBarIconStyle.h"
#include "model/MenuBarPresentation.h"

namespace nimbrel {

class ObservedSettings;

// The icon style the user chose, followed when read in a binding.
MenuBarIconStyle observedIconStyle(const ObservedSettings& settings);

// The label's symbol, or the antenna (crossed out while offline) when the
// symbol table has no picture of that name.
QString shownSymbol(const MenuBarPresentation::Label& label);

} // namespace nimbrel
