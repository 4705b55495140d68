#include "ui/kit/WrappedTextHeights.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace nimbrel {

namespace {

bool anyRightToLeft(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirRLE
            || direction == QChar::DirRLO || direction == QChar::DirRLI)
            return true;
    }
    return false;
}

} // namespace

WrappedTextHeights::WrappedTextHeights(const QString& text, const QFont& font, QPaintDevice* device)
    : text_(text)
    , font_(font)
    , unbroken_(std::make_unique<QTextLayout>(text, font, device))
{
    const QFontMetricsF metrics(font, device);
    leading_ = metrics.leading();
    if (text.isEmpty() || anyRightToLeft(text))
        return;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    unbroken_->setTextOption(option);
    unbroken_->setCacheEnabled(true);
    unbroken_->beginLayout();
    for (QTextLine line = unbroken_->createLine(); line.isValid(); line = unbroken_->createLine()) {
        line.setLineWidth(1e6); // wide enough for any paragraph: it breaks at its end alone
        const qreal height = line.ascent() + line.descent();
        if (lineHeight_ > 0 && height != lineHeight_) {
            unbroken_->endLayout();
            return; // another font's line: its height is Qt's to tell
        }
        lineHeight_ = height;
        paragraphEnd_.push_back(line.textStart() + line.textLength());
    }
    unbroken_->endLayout();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        breaks_.push_back(int(at));
    usable_ = lineHeight_ > 0;
}

WrappedTextHeights::~WrappedTextHeights() = default;

qreal WrappedTextHeights::x(int position) const
{
    // On the paragraph it lies in: the last one starting at or before it.
    for (int i = unbroken_->lineCount() - 1; i >= 0; --i) {
        const QTextLine line = unbroken_->lineAt(i);
        if (line.textStart() <= position)
            return line.cursorToX(position);
    }
    return 0;
}

std::optional<std::vector<WrappedTextHeights::Line>> WrappedTextHeights::linesAt(int width) const
{
    if (!usable_ || width <= 0)
        return std::nullopt;
    std::vector<Line> lines;
    int start = 0;
    size_t paragraph = 0;
    auto trimmedEnd = [this](int from, int to) {
        while (to > from && (text_.at(to - 1).isSpace() || text_.at(to - 1) == QChar::LineSeparator))
            --to;
        return to;
    };
    int fitted = -1; // the furthest break that fits on the line begun at `start`
    for (size_t i = 0; i < breaks_.size(); ++i) {
        const int at = breaks_[i];
        const int end = trimmedEnd(start, at);
        if (x(end) - x(start) <= width) {
            fitted = at;
        } else {
            if (fitted <= start)
                return std::nullopt; // a word wider than the line is broken inside it: Qt's to tell
            lines.push_back({start, fitted, trimmedEnd(start, fitted)});
            start = fitted;
            fitted = -1;
            --i; // this break again, on the new line
            continue;
        }
        if (paragraph < paragraphEnd_.size() && at >= paragraphEnd_[paragraph]) {
            lines.push_back({start, at, end}); // the paragraph's last line
            start = at;
            fitted = -1;
            ++paragraph;
        }
    }
    if (fitted > start || lines.empty())
        lines.push_back({start, std::max(start, fitted), trimmedEnd(start, std::max(start, fitted))});
    return lines;
}

qreal WrappedTextHeights::lineTop(qreal previousBottom) const
{
    // As Qt sets wrapped text: lines a leading apart, each on a whole pixel.
    return std::ceil(previousBottom + leading_);
}

std::optional<WrappedTextHeights::Fit> WrappedTextHeights::fit(int width) const
{
    const auto lines = linesAt(width);
    if (!lines)
        return std::nullopt;
    qreal height = -leading_;
    for (size_t line = 0; line < lines->size(); ++line)
        height = lineTop(height) + lineHeight_;
    return Fit {int(lines->size()), int(std::ceil(height))};
}

bool WrappedTextHeights::draw(QPainter& painter, QPointF topLeft, int width, Qt::Alignment alignment) const
{
    const auto lines = linesAt(width);
    if (!lines)
        return false;
    qreal bottom = -leading_;
    for (const Line& line : *lines) {
        const qreal top = lineTop(bottom);
        bottom = top + lineHeight_;
        const qreal start = x(line.start);
        const qreal spare = width - (x(line.shownEnd) - start);
        qreal left = topLeft.x() - start;
        if (alignment & Qt::AlignHCenter)
            left += spare / 2;
        else if (alignment & Qt::AlignRight)
            left += spare;
        // The unbroken lines lie at the layout's origin, their glyphs on its baseline.
        for (const QGlyphRun& run : unbroken_->glyphRuns(line.start, line.end - line.start))
            painter.drawGlyphRun(QPointF(left, topLeft.y() + top), run);
    }
    return true;
}

} // namespace nimbrel
