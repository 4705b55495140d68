#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace nimbrel {

// The height of a text wrapped at word boundaries, for any width, from one
// shaping: the words' widths are read off the unbroken lines and filled in
// greedily, as Qt breaks them. Answers none where that could differ from
// Qt's own layout (right-to-left text, a word wider than the line, a line
// in another font's height), so that the caller lays the text out itself.
class WrappedTextHeights {
public:
    // `text` with its line breaks as QChar::LineSeparator.
    WrappedTextHeights(const QString& text, const QFont& font, QPaintDevice* device);
    ~WrappedTextHeights();

    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    // The lines and their height at `width`, spaced as Qt sets wrapped text.
    struct Fit {
        int lines = 0;
        int height = 0;
    };
    std::optional<Fit> fit(int width) const;
    // Draws the text broken as `fit` measures it, from the one shaping, its
    // first line's top at `topLeft`; false, drawing nothing, where `fit`
    // cannot tell.
    bool draw(QPainter& painter, QPointF topLeft, int width, Qt::Alignment alignment) const;

private:
    struct Line {
        int start = 0;
        int end = 0; // the next line's start
        qreal startX = 0;
        qreal shownEndX = 0; // where it ends without the spaces it ends with
    };
    struct Shaping;
    std::optional<std::vector<Line>> linesAt(int width) const;
    qreal lineTop(qreal previousBottom) const;

    QString text_;
    QFont font_;
    // Shared by every measure of the same text in the same font and
    // resolution, and kept a while: the same notes come back with each window.
    std::shared_ptr<const Shaping> shaping_;
};

} // namespace nimbrel
