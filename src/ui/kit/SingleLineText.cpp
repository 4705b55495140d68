/*
 * Shapes a line into a QTextLayout that can be drawn repeatedly, centred vertically from the left
 * edge. Text wider than its area takes a slower path, elided and shaped again at each draw.
 */
#include "ui/kit/SingleLineText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace nimbrel {

std::unique_ptr<QTextLayout> layOutLine(const QString& text, const QFont& font, QPaintDevice* device)
{
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    layout->setCacheEnabled(true); // else drawing would shape the line again
    layout->beginLayout();
    QTextLine line = layout->createLine();
    // So wide that the text does not wrap; in a narrow line the single createLine would hold just
    // the first words.
    if (line.isValid())
        line.setLineWidth(0x01000000);
    layout->endLayout();
    return layout;
}

void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QTextLayout& layout, Qt::TextElideMode elide)
{
    // A layout without exactly one line gives an invalid line, which sends it down the drawText
    // path below.
    const QTextLine line = layout.lineCount() == 1 ? layout.lineAt(0) : QTextLine();
    if (!line.isValid() || line.naturalTextWidth() > area.width()) {
        const QString elided
            = QFontMetricsF(layout.font(), painter.device()).elidedText(layout.text(), elide, area.width());
        painter.setFont(layout.font());
        painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, elided);
        return;
    }
    const qreal height = line.ascent() + line.descent();
    line.draw(&painter, QPointF(area.left(), area.top() + (area.height() - height) / 2));
}

void drawLeftAlignedLine(QPainter& painter, const QRectF& area, const QString& text)
{
    drawLeftAlignedLine(painter, area, *layOutLine(text, painter.font(), painter.device()));
}

} // namespace nimbrel
