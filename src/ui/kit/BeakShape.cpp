/*
 * Computes the outline of a rounded panel with a beak on one side. body() gives up beakHeight on
 * that side, tip() finds the beak's point on the outer rectangle, and path() joins the two, taking
 * the same outer rectangle as they do.
 */
#include "ui/kit/BeakShape.h"

#include <algorithm>

namespace nimbrel {

namespace {
bool across(BeakShape::Edge edge)
{
    return edge == BeakShape::Edge::top || edge == BeakShape::Edge::bottom;
}
} // namespace

QRectF BeakShape::body(const QRectF& rect) const
{
    switch (edge) {
    case Edge::top: return rect.adjusted(0, beakHeight, 0, 0);
    case Edge::bottom: return rect.adjusted(0, 0, 0, -beakHeight);
    case Edge::left: return rect.adjusted(beakHeight, 0, 0, 0);
    case Edge::right: return rect.adjusted(0, 0, -beakHeight, 0);
    }
    return rect;
}

QPointF BeakShape::tip(const QRectF& rect) const
{
    const qreal half = beakWidth / 2;
    const qreal length = across(edge) ? rect.width() : rect.height();
    // With the defaults a 200-point edge lets the tip move 100 - 16 - 11 = 73 points either way.
    // An edge too short for that gives 0, which centres the tip and keeps the clamp's bounds in
    // order.
    const qreal maxShift = std::max(0.0, length / 2 - cornerRadius - half);
    const qreal shift = std::clamp(tipOffset, -maxShift, maxShift);
    switch (edge) {
    case Edge::top: return {rect.center().x() + shift, rect.top()};
    case Edge::bottom: return {rect.center().x() + shift, rect.bottom()};
    case Edge::left: return {rect.left(), rect.center().y() + shift};
    case Edge::right: return {rect.right(), rect.center().y() + shift};
    }
    return rect.center();
}

QPainterPath BeakShape::path(const QRectF& rect) const
{
    QPainterPath shape;
    // Under the default odd-even rule the strip where beak and body overlap would become a hole.
    // Winding fill joins them as long as both run the same way round.
    shape.setFillRule(Qt::WindingFill);
    shape.addRoundedRect(body(rect), cornerRadius, cornerRadius);
    const QPointF apex = tip(rect);
    const qreal half = beakWidth / 2;
    const qreal base = beakHeight + 1; // 1 point inside the body: no seam
    QPolygonF beak;
    // Each case lists its points clockwise on screen, as the rounded rectangle runs, so the order
    // differs from edge to edge.
    switch (edge) {
    case Edge::top: beak << QPointF(apex.x() - half, apex.y() + base) << apex << QPointF(apex.x() + half, apex.y() + base); break;
    case Edge::bottom: beak << QPointF(apex.x() + half, apex.y() - base) << apex << QPointF(apex.x() - half, apex.y() - base); break;
    case Edge::left: beak << QPointF(apex.x() + base, apex.y() + half) << apex << QPointF(apex.x() + base, apex.y() - half); break;
    case Edge::right: beak << QPointF(apex.x() - base, apex.y() - half) << apex << QPointF(apex.x() - base, apex.y() + half); break;
    }
    QPainterPath triangle;
    triangle.addPolygon(beak);
    triangle.closeSubpath();
    shape.addPath(triangle);
    return shape;
}

} // namespace nimbrel
