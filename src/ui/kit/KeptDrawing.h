#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace nimbrel {

// A drawing that comes out the same for the same look, kept as a pixmap of
// `size` points at `ratio`: a control drawn alike on every page (a card's
// corners, a switch at rest, a swatch) is rasterised once and then copied.
// `look` must name everything the drawing depends on besides the size and
// scale. `draw` paints on a transparent pixmap, in points.
QPixmap keptDrawing(const QString& look, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw);
// A colour as a look's key names it.
inline QString colourKey(const QColor& colour)
{
    return QString::number(colour.rgba(), 16);
}

} // namespace nimbrel
