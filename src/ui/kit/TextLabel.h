#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/TextStyle.h"

#include <QColor>
#include <QLabel>

#include <memory>
#include <optional>

class QTextLayout;

namespace nimbrel {

class Theme;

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
    // A single line too wide for the label shrinks down to this fraction of
    // its size before it is cut.
    void setMinimumScale(qreal scale);
    // The font a single line is drawn in: smaller, down to the minimum scale,
    // while it does not fit.
    QFont drawnFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColour();
    // Draws the wrapped text cut to its lines, the last one elided; false
    // when it fits and QLabel draws it.
    bool paintElidedLines();
    // The label's one line laid out once, measured for the layout and drawn
    // on every paint; null where QLabel lays the text out itself (wrapped,
    // aligned otherwise, right to left, with breaks, tabs or trailing spaces,
    // or empty).
    const QTextLayout* singleLine() const;

    Theme& theme_;
    ColourRole role_;
    std::optional<QColor> colour_;
    int maximumLines_ = 1;
    qreal minimumScale_ = 1.0;
    mutable std::unique_ptr<QTextLayout> line_;
    mutable QFont lineFont_;
};

} // namespace nimbrel
