#include "ui/kit/SingleLineText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace nimbrel {

void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QString& text)
{
    QTextLayout layout(text, painter.font(), painter.device());
    layout.setCacheEnabled(true); // else drawing would shape the line again
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(0x01000000); // unbounded, as drawText lays out a line it does not wrap
    layout.endLayout();
    if (!line.isValid() || line.naturalTextWidth() > area.width()) {
        const QString elided = QFontMetricsF(painter.font(), painter.device()).elidedText(text, Qt::ElideRight, area.width());
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, elided);
        return;
    }
    const qreal height = line.ascent() + line.descent();
    line.draw(&painter, QPointF(area.left(), area.top() + (area.height() - height) / 2));
}

} // namespace nimbrel
