#pragma once

#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// A 1-point line across the whole width in the palette's hairline colour,
// between the blocks of a pane (the row divider is indented to the text).
class Hairline : public ThemedWidget {
    Q_OBJECT
public:
    explicit Hairline(Theme& theme, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbrel
