#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

namespace nimbrel {

// A soft drop shadow under a rounded shape (a capsule when the radius is half
// the height), blurred like the design's shadow radius and cached as a pixmap
// per size, radius, blur and colour.
void paintShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, qreal blur, QPointF offset,
                 const QColor& colour);

} // namespace nimbrel
