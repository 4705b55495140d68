#pragma once

#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// A feed row padded in the panel, with the hairline under it inset to the
// text column, drawn here rather than by a widget of its own.
class PanelRowFrame : public ThemedWidget {
    Q_OBJECT
public:
    PanelRowFrame(Theme& theme, QWidget* row, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbrel
