/*
 * Shapes a line of text when first needed and keeps the result for measuring and drawing. set()
 * drops both kept layouts when the text or font differs, and the const methods rebuild them
 * through mutable members.
 */
#include "ui/kit/PaintedLine.h"

#include "ui/kit/SingleLineText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace nimbrel {

bool PaintedLine::set(const QString& text, const QFont& font)
{
    if (text == text_ && font == font_)
        return false;
    text_ = text;
    font_ = font;
    line_.reset();
    elided_.reset();
    elidedWidth_ = -1;
    return true;
}

namespace {
// Breaks and tabs show as spaces on the one line.
QString onOneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}
} // namespace

const QTextLayout& PaintedLine::shaped() const
{
    if (!line_)
        line_ = layOutLine(onOneLine(text_), font_, device_);
    return *line_;
}

QSize PaintedLine::size() const
{
    if (text_.isEmpty())
        return {0, qCeil(QFontMetricsF(font_, device_).height())};
    const QTextLine line = shaped().lineAt(0);
    return {qCeil(line.naturalTextWidth()), qCeil(line.ascent() + line.descent())};
}

void PaintedLine::draw(QPainter& painter, const QRectF& area) const
{
    if (text_.isEmpty())
        return;
    const QTextLayout* drawn = &shaped();
    if (drawn->lineAt(0).naturalTextWidth() > area.width()) {
        // Whole pixels, rounded down: areas 80.2 and 80.9 wide share one cut made for 80.
        const int width = int(area.width());
        if (!elided_ || elidedWidth_ != width) {
            const QString cut = QFontMetricsF(font_, device_).elidedText(drawn->text(), Qt::ElideRight, width);
            elided_ = layOutLine(cut, font_, device_);
            elidedWidth_ = width;
        }
        drawn = elided_.get();
    }
    // Right-to-left text starts at the right, as a label sets it.
    const qreal width = drawn->lineAt(0).naturalTextWidth();
    const bool atRight = text_.isRightToLeft() && width < area.width();
    drawLeftAlignedLine(painter, atRight ? area.adjusted(area.width() - width, 0, 0, 0) : area, *drawn);
}

} // namespace nimbrel
