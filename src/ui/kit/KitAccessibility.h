#pragma once

namespace nimbrel {

// Installs, once, what tells accessibility about the kit's own controls that
// Qt has no reading of: a radio group as one named group, a slider with its
// value as the owner words it, a progress bar with its value text (busy
// while indeterminate), a spinner as a busy progress bar, a picker as
// a menu button whose value is the current choice.
void useKitAccessibility();

} // namespace nimbrel
