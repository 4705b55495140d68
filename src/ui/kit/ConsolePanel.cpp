/*
 * The panel is built from back to front: the shadow if asked for, the filled shape, then the edge
 * on top. Over a gradient the fill is one translucent colour that lets the backdrop through;
 * otherwise it is the opaque surface with the sheen over it.
 */
#include "ui/kit/ConsolePanel.h"

#include "ui/kit/Shadow.h"

#include <QPainterPath>

namespace nimbrel {

QColor materialColour(bool dark)
{
    return dark ? QColor::fromRgbF(0.16f, 0.16f, 0.17f, 0.62f) : QColor::fromRgbF(0.98f, 0.98f, 0.985f, 0.66f);
}

void paintConsolePanel(QPainter& painter, const QRectF& shape, const ConsolePalette& palette, bool gradientActive,
                       bool withShadow)
{
    constexpr qreal radius = 10;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (withShadow)
        paintShadow(painter, shape, radius, 9, QPointF(0, 3), palette.panelShadow());
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (gradientActive) {
        painter.fillPath(path, materialColour(palette.dark));
    } else {
        painter.fillPath(path, palette.panelSurface());
        // The sheen ends at the shape's centre; below that the gradient goes on with its last,
        // clear colour.
        QLinearGradient sheen(shape.topLeft(), QPointF(shape.left(), shape.center().y()));
        sheen.setColorAt(0, palette.panelSheen());
        sheen.setColorAt(1, whiteAt(0));
        painter.fillPath(path, sheen);
    }
    QLinearGradient edge(shape.topLeft(), shape.bottomLeft());
    edge.setColorAt(0, palette.panelEdgeTop());
    edge.setColorAt(1, palette.panelEdgeBottom());
    painter.setPen(QPen(QBrush(edge), 1));
    // Without this the outline call would also fill the shape with whatever brush the caller had
    // set.
    painter.setBrush(Qt::NoBrush);
    // A 1-point pen straddles its path, so the path moves in by half a point: in a shape 100 wide
    // it runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    painter.restore();
}

} // namespace nimbrel
