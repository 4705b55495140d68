#pragma once

#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOptionSlider;

// The kit's scroll bar, drawn by the kit's style for every scrolling view: a
// thin rounded thumb in the text colour, faint, a little stronger under the
// mouse or while dragged; no arrows and no groove, so it sits on the view's
// own surface.
namespace nimbrel::kit_scroll_bar {

constexpr int extent = 10;       // across the bar
constexpr int minimumThumb = 28; // along it

// Where each part lies: the thumb over the whole length, nothing for arrows.
QRect partRect(const QStyleOptionSlider& bar, QStyle::SubControl part, const QStyle& style);
void draw(QPainter& painter, const QStyleOptionSlider& bar, const QStyle& style);

} // namespace nimbrel::kit_scroll_bar
