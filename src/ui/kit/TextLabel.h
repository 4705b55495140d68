#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/TextStyle.h"

#include <QColor>
#include <QLabel>

#include <array>
#include <memory>
#include <optional>
#include <utility>

class QTextLayout;

namespace nimbrel {

class Theme;
class WrappedTextHeights;

// Text from anywhere, shown as plain text (never markup), in a kit style and
// a theme colour that follows the scheme.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    TextLabel(Theme& theme, const QString& text, TextStyle style, ColourRole role, QWidget* parent = nullptr);
    ~TextLabel() override;

    // A fixed colour in place of the role.
    void setColour(std::optional<QColor> colour);
    // At most `lines` lines, wrapped; 1 keeps a single elided line.
    void setMaximumLines(int lines);
    // Wrapped text whose width its layout decides (a card's note): its size
    // hints are a few characters by one line, shaping nothing, and its
    // height is its height for that width.
    void setSizedByWidth(bool sized);
    // A single line too wide for the label shrinks down to this fraction of
    // its size before it is cut.
    void setMinimumScale(qreal scale);
    // Where a single line too wide is cut: at its end, or in its middle
    // where the end matters (a file name keeps its extension).
    void setElideMode(Qt::TextElideMode mode);
    // The font a single line is drawn in: smaller, down to the minimum scale,
    // while it does not fit.
    QFont drawnFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Wrapped {
        std::unique_ptr<QTextLayout> layout;
        int width = -1;
        int height = 0;
    };
    void applyColour();
    // Draws the wrapped text cut to its lines, the last one elided; false
    // when it fits and QLabel draws it.
    bool paintElidedLines();
    // A label sized by width, drawn from the layout its height was measured with.
    void paintWrapped();
    // The label's one line laid out once, measured for the layout and drawn
    // on every paint; null where QLabel lays the text out itself (wrapped,
    // aligned otherwise, right to left, with breaks, tabs or trailing spaces,
    // or empty).
    const QTextLayout* singleLine() const;
    // What a measured height depends on besides the width.
    struct Measure {
        QString text;
        QFont font;
        QMargins margins;
        int lines = 1;
        int margin = 0;
        int indent = -1;
        Qt::Alignment alignment;
        friend bool operator==(const Measure&, const Measure&) = default;
    };
    Measure measure() const;
    // A label sized by width: its text laid out at `width`, kept for the
    // paint at that width.
    const Wrapped& layOutWrapped(int width) const;
    QString wrappedText() const;
    bool keeps(const Wrapped& wrapped, const QString& shown) const;

    Theme& theme_;
    ColourRole role_;
    std::optional<QColor> colour_;
    int maximumLines_ = 1;
    bool sizedByWidth_ = false;
    qreal minimumScale_ = 1.0;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
    mutable std::unique_ptr<QTextLayout> line_;
    mutable QFont lineFont_;
    // Layouts ask the same widths over and over; each answer costs a shaping of the whole text.
    mutable Measure measured_;
    mutable std::array<std::pair<int, int>, 4> heights_ {{{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}}};
    mutable int nextHeight_ = 0;
    // The two widths last laid out at: layouts try one before they settle on another.
    mutable std::array<Wrapped, 2> wrapped_;
    mutable int nextWrapped_ = 0;
    // A label sized by width measures its heights from one shaping.
    mutable std::unique_ptr<WrappedTextHeights> heightsAtWidths_;
};

} // namespace nimbrel
