#include "ui/kit/ControlLook.h"

#include <QPainter>

namespace nimbrel {

namespace control_colours {
QColor offFill(const ThemedWidget::Look& look)
{
    if (look.palette.dark)
        return whiteAt(0.10);
    return look.gradientActive ? whiteAt(0.75) : QColor(Qt::white);
}
QColor offEdge(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.22) : blackAt(0.22); }
QColor track(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.16) : blackAt(0.10); }
QColor knob(const ThemedWidget::Look& look) { return look.palette.dark ? greyOf(0.86) : QColor(Qt::white); }
QColor pressedWash(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.12) : blackAt(0.10); }
} // namespace control_colours

void drawControlLabel(QPainter& painter, const QRectF& area, const QString& text)
{
    const bool rightToLeft = text.isRightToLeft();
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.horizontalAdvance(text) <= area.width()
        ? text
        : metrics.elidedText(text, Qt::ElideRight, area.width());
    painter.save();
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                               | Qt::TextSingleLine,
                     shown);
    painter.restore();
}

} // namespace nimbrel
