#include "ui/kit/WrappedTextHeights.h"

#include <QFontMetricsF>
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

std::optional<WrappedTextHeights::Fit> WrappedTextHeights::fit(int width) const
{
    if (!usable_ || width <= 0)
        return std::nullopt;
    int lines = 0;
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
            ++lines;
            start = fitted;
            fitted = -1;
            --i; // this break again, on the new line
            continue;
        }
        if (paragraph < paragraphEnd_.size() && at >= paragraphEnd_[paragraph]) {
            ++lines; // the paragraph's last line
            start = at;
            fitted = -1;
            ++paragraph;
        }
    }
    if (fitted > start || lines == 0)
        ++lines;
    // As Qt sets wrapped text: lines a leading apart, each on a whole pixel.
    qreal height = -leading_;
    for (int line = 0; line < lines; ++line)
        height = std::ceil(height + leading_) + lineHeight_;
    return Fit {lines, int(std::ceil(height))};
}

} // namespace nimbrel
