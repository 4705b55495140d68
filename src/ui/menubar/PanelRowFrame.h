#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QMargins>

class QPainter;

namespace nimbrel {

// A feed row padded in the panel, with the hairline under it inset to the
// text column, drawn here rather than by a widget of its own.
class PanelRowFrame : public ThemedWidget {
    Q_OBJECT
public:
    // Around a row's content, the hairline in the bottom one.
    static constexpr QMargins padding {18, 9, 18, 10};

    PanelRowFrame(Theme& theme, QWidget* row, QWidget* parent = nullptr);

    // The hairline, for a row that pads itself.
    static void paintDivider(QPainter& painter, const QWidget& row, const QColor& hairline);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbrel
