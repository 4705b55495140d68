#pragma once

#include <QPainterPath>
#include <QRectF>

namespace nimbrel {

// The tray panel's outline: a rounded body with a small triangular beak on
// the edge that faces the tray icon (a tray can sit on any screen edge).
struct BeakShape {
    enum class Edge { top, bottom, left, right };

    qreal cornerRadius = 16;
    qreal beakWidth = 22;
    qreal beakHeight = 10;
    // Along the edge, from its centre toward larger x (top, bottom) or larger y (left, right).
    qreal tipOffset = 0;
    Edge edge = Edge::top;

    // The body without the beak.
    QRectF body(const QRectF& rect) const;
    // Where the tip touches the rectangle's edge; kept clear of the rounded corners.
    QPointF tip(const QRectF& rect) const;
    // Body and beak in one path, wound alike, the beak's base 1 point inside the body.
    QPainterPath path(const QRectF& rect) const;
};

} // namespace nimbrel
