#pragma once

class QWidget;

namespace nimbrel {

// Installs, once, the kit's one accessibility factory, which reads what Qt
// has no reading of: a radio group as one named group, a slider with its
// value as the owner words it, a progress bar with its value text (busy
// while indeterminate), a spinner as a busy progress bar, a picker as a menu
// button whose value is the current choice, a link button as a link, a
// widget given a role by setAccessibleRole in that role, and the texts a
// widget paints itself (PaintedTexts.h) as its name. Called before the
// program's first window, so that the program itself is read as the kit
// reads it (see readAsWindow).
void useKitAccessibility();

// A popup that holds controls of its own is read as a window of the program
// while shown, beside its other windows, as Qt reads no popup.
void readAsWindow(QWidget* popup);

} // namespace nimbrel
