#pragma once

#include "ui/kit/ColourRole.h"
#include "ui/kit/TextStyle.h"

#include <QColor>
#include <QLabel>

#include <optional>

namespace nimbrel {

class Theme;

// Text from anywhere, shown as plain text (never markup), in a kit style and
// a theme colour that follows the scheme.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    TextLabel(Theme& theme, const QString& text, TextStyle style, ColourRole role, QWidget* parent = nullptr);

    // A fixed colour in place of the role.
    void setColour(std::optional<QColor> colour);
    // At most `lines` lines, wrapped; 1 keeps a single elided line.
    void setMaximumLines(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColour();

    Theme& theme_;
    ColourRole role_;
    std::optional<QColor> colour_;
    int maximumLines_ = 1;
};

} // namespace nimbrel
