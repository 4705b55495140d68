#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPaintDevice;
class QRectF;

namespace nimbrel {

// One line of text that a widget paints itself in place of holding a label:
// shaped once, and elided once for a width too narrow for it, each kept until
// the text, the font or that width changes. Measured and placed as a
// single-line TextLabel is, so that the two look alike; breaks and tabs show
// as spaces, and right-to-left text starts at the right.
class PaintedLine {
public:
    explicit PaintedLine(QPaintDevice* device)
        : device_(device) {}

    // False when both stand as they were: nothing to measure or paint again.
    bool set(const QString& text, const QFont& font);
    const QString& text() const { return text_; }
    const QFont& font() const { return font_; }
    // Its natural size on whole pixels; an empty text is a line's height.
    QSize size() const;
    // Vertically centred in `area` from its left edge, elided at the right
    // when wider than `area`.
    void draw(QPainter& painter, const QRectF& area) const;

private:
    const QTextLayout& shaped() const;

    QPaintDevice* device_;
    QString text_;
    QFont font_;
    mutable std::unique_ptr<QTextLayout> line_;
    mutable std::unique_ptr<QTextLayout> elided_;
    mutable int elidedWidth_ = -1;
};

} // namespace nimbrel
