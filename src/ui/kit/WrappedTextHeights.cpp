#include "ui/kit/WrappedTextHeights.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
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

// A place the text may break, with where the text before it ends without
// its spaces, and both on the unbroken lines.
struct Break {
    int at = 0;
    int trimmed = 0;
    qreal x = 0;
    qreal trimmedX = 0;
};

} // namespace

// The text shaped once, unbroken, and every place it may break measured on it.
struct WrappedTextHeights::Shaping {
    Shaping(const QString& text, const QFont& font, QPaintDevice* device);
    qreal x(int position) const;

    QTextLayout unbroken;
    // In order, each paragraph's end included: every width asked walks them all.
    std::vector<Break> breaks;
    std::vector<int> paragraphEnd; // the end of each paragraph, in order
    qreal originX = 0;
    qreal lineHeight = 0;
    qreal leading = 0;
    bool usable = false;
};

WrappedTextHeights::Shaping::Shaping(const QString& text, const QFont& font, QPaintDevice* device)
    : unbroken(text, font, device)
{
    const QFontMetricsF metrics(font, device);
    leading = metrics.leading();
    if (text.isEmpty() || anyRightToLeft(text))
        return;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    unbroken.setTextOption(option);
    unbroken.setCacheEnabled(true);
    unbroken.beginLayout();
    for (QTextLine line = unbroken.createLine(); line.isValid(); line = unbroken.createLine()) {
        line.setLineWidth(1e6); // wide enough for any paragraph: it breaks at its end alone
        const qreal height = line.ascent() + line.descent();
        if (lineHeight > 0 && height != lineHeight) {
            unbroken.endLayout();
            return; // another font's line: its height is Qt's to tell
        }
        lineHeight = height;
        paragraphEnd.push_back(line.textStart() + line.textLength());
    }
    unbroken.endLayout();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        int trimmed = int(at);
        while (trimmed > 0 && (text.at(trimmed - 1).isSpace() || text.at(trimmed - 1) == QChar::LineSeparator))
            --trimmed;
        breaks.push_back({int(at), trimmed, x(int(at)), x(trimmed)});
    }
    originX = x(0);
    usable = lineHeight > 0;
}

qreal WrappedTextHeights::Shaping::x(int position) const
{
    // On the paragraph it lies in: the last one starting at or before it.
    for (int i = unbroken.lineCount() - 1; i >= 0; --i) {
        const QTextLine line = unbroken.lineAt(i);
        if (line.textStart() <= position)
            return line.cursorToX(position);
    }
    return 0;
}

WrappedTextHeights::WrappedTextHeights(const QString& text, const QFont& font, QPaintDevice* device)
    : text_(text)
    , font_(font)
{
    // The shapings last asked for, the latest first: enough for the notes of
    // a few pages, few enough to look through.
    struct Kept {
        QString text;
        QFont font;
        int dpi = 0;
        std::shared_ptr<const Shaping> shaping;
    };
    // Let go with the application, while the fonts they hold still exist.
    static std::vector<Kept> kept = [] {
        qAddPostRoutine([] { kept.clear(); });
        return std::vector<Kept>();
    }();
    constexpr size_t keeps = 32;
    const int dpi = device != nullptr ? device->logicalDpiY() : QFontMetricsF(font).fontDpi();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) {
        return k.dpi == dpi && k.text == text && k.font == font;
    });
    if (found != kept.end()) {
        shaping_ = found->shaping;
        std::rotate(kept.begin(), found, found + 1);
        return;
    }
    shaping_ = std::make_shared<const Shaping>(text, font, device);
    if (kept.size() == keeps)
        kept.pop_back();
    kept.insert(kept.begin(), {text, font, dpi, shaping_});
}

WrappedTextHeights::~WrappedTextHeights() = default;

std::optional<std::vector<WrappedTextHeights::Line>> WrappedTextHeights::linesAt(int width) const
{
    const Shaping& shaping = *shaping_;
    if (!shaping.usable || width <= 0)
        return std::nullopt;
    std::vector<Line> lines;
    int start = 0;
    qreal startX = shaping.originX;
    size_t paragraph = 0;
    // Where the text from `start` to the break ends without its spaces.
    auto endX = [&](const Break& at) { return at.trimmed > start ? at.trimmedX : startX; };
    auto close = [&](const Break& at) {
        lines.push_back({start, at.at, startX, endX(at)});
        start = at.at;
        startX = at.x;
    };
    const Break* fitted = nullptr; // the furthest break that fits on the line begun at `start`
    for (size_t i = 0; i < shaping.breaks.size(); ++i) {
        const Break& at = shaping.breaks[i];
        if (endX(at) - startX <= width) {
            fitted = &at;
        } else {
            if (fitted == nullptr)
                return std::nullopt; // a word wider than the line is broken inside it: Qt's to tell
            close(*fitted);
            fitted = nullptr;
            --i; // this break again, on the new line
            continue;
        }
        if (paragraph < shaping.paragraphEnd.size() && at.at >= shaping.paragraphEnd[paragraph]) {
            close(at); // the paragraph's last line
            fitted = nullptr;
            ++paragraph;
        }
    }
    if (fitted != nullptr)
        close(*fitted);
    else if (lines.empty())
        lines.push_back({start, start, startX, startX});
    return lines;
}

qreal WrappedTextHeights::lineTop(qreal previousBottom) const
{
    // As Qt sets wrapped text: lines a leading apart, each on a whole pixel.
    return std::ceil(previousBottom + shaping_->leading);
}

std::optional<WrappedTextHeights::Fit> WrappedTextHeights::fit(int width) const
{
    const auto lines = linesAt(width);
    if (!lines)
        return std::nullopt;
    qreal height = -shaping_->leading;
    for (size_t line = 0; line < lines->size(); ++line)
        height = lineTop(height) + shaping_->lineHeight;
    return Fit {int(lines->size()), int(std::ceil(height))};
}

bool WrappedTextHeights::draw(QPainter& painter, QPointF topLeft, int width, Qt::Alignment alignment) const
{
    const auto lines = linesAt(width);
    if (!lines)
        return false;
    qreal bottom = -shaping_->leading;
    for (const Line& line : *lines) {
        const qreal top = lineTop(bottom);
        bottom = top + shaping_->lineHeight;
        const qreal spare = width - (line.shownEndX - line.startX);
        qreal left = topLeft.x() - line.startX;
        if (alignment & Qt::AlignHCenter)
            left += spare / 2;
        else if (alignment & Qt::AlignRight)
            left += spare;
        // The unbroken lines lie at the layout's origin, their glyphs on its baseline.
        for (const QGlyphRun& run : shaping_->unbroken.glyphRuns(line.start, line.end - line.start))
            painter.drawGlyphRun(QPointF(left, topLeft.y() + top), run);
    }
    return true;
}

} // namespace nimbrel
