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
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        int trimmed = int(at);
        while (trimmed > 0 && (text.at(trimmed - 1).isSpace() || text.at(trimmed - 1) == QChar::LineSeparator))
            --trimmed;
        breaks_.push_back({int(at), trimmed, x(int(at)), x(trimmed)});
    }
    originX_ = x(0);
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
    qreal startX = originX_;
    size_t paragraph = 0;
    // Where the text from `start` to the break ends without its spaces, and its x.
    auto endAt = [&](const Break& at) {
        return at.trimmed > start ? std::pair(at.trimmed, at.trimmedX) : std::pair(start, startX);
    };
    auto close = [&](const Break& at) {
        const auto [end, endX] = endAt(at);
        lines.push_back({start, at.at, end, startX, endX});
        start = at.at;
        startX = at.x;
    };
    const Break* fitted = nullptr; // the furthest break that fits on the line begun at `start`
    for (size_t i = 0; i < breaks_.size(); ++i) {
        const Break& at = breaks_[i];
        if (endAt(at).second - startX <= width) {
            fitted = &at;
        } else {
            if (fitted == nullptr)
                return std::nullopt; // a word wider than the line is broken inside it: Qt's to tell
            close(*fitted);
            fitted = nullptr;
            --i; // this break again, on the new line
            continue;
        }
        if (paragraph < paragraphEnd_.size() && at.at >= paragraphEnd_[paragraph]) {
            close(at); // the paragraph's last line
            fitted = nullptr;
            ++paragraph;
        }
    }
    if (fitted != nullptr)
        close(*fitted);
    else if (lines.empty())
        lines.push_back({start, start, start, startX, startX});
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
        const qreal spare = width - (line.shownEndX - line.startX);
        qreal left = topLeft.x() - line.startX;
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
