/*
 * Keeps a single shaped line together with the font it was shaped in. Measuring and drawing both
 * go through shaped(), so a size() followed by a draw() with the same text and font shapes once.
 */
#include "ui/kit/ShapedLine.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

namespace nimbrel {

const QStaticText& ShapedLine::shaped(const QString& text, const QFont& font)
{
    // ready_ forces the first shaping, even for an empty text in the default font, which would
    // match the initial members.
    if (!ready_ || line_.text() != text || font_ != font) {
        line_ = QStaticText(text);
        line_.setTextFormat(Qt::PlainText);
        line_.setTextOption(QTextOption(Qt::AlignLeft));
        line_.prepare(QTransform(), font);
        font_ = font;
        ready_ = true;
    }
    return line_;
}

QSizeF ShapedLine::size(const QString& text, const QFont& font)
{
    return shaped(text, font).size();
}

void ShapedLine::draw(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, bool centred)
{
    const QStaticText& line = shaped(text, font);
    const QSizeF size = line.size();
    const qreal left = centred ? area.center().x() - size.width() / 2 : area.left();
    const qreal top = area.center().y() - size.height() / 2;
    const bool wider = size.width() > area.width();
    if (wider) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    painter.setFont(font);
    // A centred line that is too wide keeps its start: 120 in an area of 100 would begin at -10.
    painter.drawStaticText(QPointF(centred && wider ? area.left() : left, top), line);
    if (wider)
        painter.restore();
}

} // namespace nimbrel
