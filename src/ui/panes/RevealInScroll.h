#pragma once

class QWidget;

namespace nimbrel {

// Scrolls the nearest scrolling list or area around `widget` just far enough
// that the widget shows with `margin` points above and below it; nothing
// when it already does or no such area holds it.
void revealInScroll(QWidget* widget, int margin);

} // namespace nimbrel
