/*
 * Computes where a scroll bar's parts lie and paints its thumb, working from the style option
 * alone and keeping no state. thumbRect() turns range, page and position into a rectangle;
 * partRect() derives the page areas from it, and draw() paints that same thumb slightly inset.
 */
#include "ui/kit/KitScrollBar.h"

#include "ui/kit/SystemAppearance.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace nimbrel::kit_scroll_bar {

namespace {
constexpr int inset = 2; // the thumb's gap to the bar's sides

QRect thumbRect(const QStyleOptionSlider& bar)
{
    const bool across = bar.orientation == Qt::Horizontal;
    const int length = across ? bar.rect.width() : bar.rect.height();
    const int span = bar.maximum - bar.minimum;
    // The thumb takes the page's share of the content: length 200, range 0 to 300 and page 100
    // give 200 * 100 / 400 = 50. The 64-bit product avoids overflow on long documents. The lower
    // bound is cut to the length because std::clamp needs it no larger than the upper one.
    const int thumb = span <= 0 ? length
                                : std::clamp(int(qint64(length) * bar.pageStep / (span + bar.pageStep)),
                                             std::min(minimumThumb, length), length);
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, length - thumb,
                                                      bar.upsideDown);
    return across ? QRect(bar.rect.left() + start, bar.rect.top(), thumb, bar.rect.height())
                  : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), thumb);
}
} // namespace

QRect partRect(const QStyleOptionSlider& bar, QStyle::SubControl part, const QStyle&)
{
    const QRect thumb = thumbRect(bar);
    const bool across = bar.orientation == Qt::Horizontal;
    switch (part) {
    case QStyle::SC_ScrollBarSlider: return thumb;
    case QStyle::SC_ScrollBarGroove: return bar.rect;
    case QStyle::SC_ScrollBarSubPage:
        // QRect's corners are inclusive, hence the 1. With a thumb at 75 to 124 in a bar of 200,
        // the page areas are 0 to 74 and 125 to 199.
        return across ? QRect(bar.rect.topLeft(), QPoint(thumb.left() - 1, bar.rect.bottom()))
                      : QRect(bar.rect.topLeft(), QPoint(bar.rect.right(), thumb.top() - 1));
    case QStyle::SC_ScrollBarAddPage:
        return across ? QRect(QPoint(thumb.right() + 1, bar.rect.top()), bar.rect.bottomRight())
                      : QRect(QPoint(bar.rect.left(), thumb.bottom() + 1), bar.rect.bottomRight());
    default: return {}; // no arrows, no first or last buttons
    }
}

void draw(QPainter& painter, const QStyleOptionSlider& bar, const QStyle& style)
{
    if (bar.maximum <= bar.minimum)
        return;
    const bool dark = SystemAppearance::isDarkPalette(bar.palette);
    // Hover or press counts only while the thumb is the active part, so the pointer over a page
    // area leaves it faint.
    const bool lit = (bar.activeSubControls & QStyle::SC_ScrollBarSlider)
        && (bar.state & (QStyle::State_MouseOver | QStyle::State_Sunken));
    QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    ink.setAlphaF(lit ? 0.45 : 0.25);
    // Only the painting is inset; the thumb's part rectangle keeps the bar's full width for the
    // mouse.
    const QRectF thumb = QRectF(partRect(bar, QStyle::SC_ScrollBarSlider, style)).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min(thumb.width(), thumb.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawRoundedRect(thumb, radius, radius);
    painter.restore();
}

} // namespace nimbrel::kit_scroll_bar
