#pragma once

#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// A step's number on a circle of the accent, 18 points across.
class StepBadge : public ThemedWidget {
    Q_OBJECT
public:
    StepBadge(Theme& theme, int number, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
};

} // namespace nimbrel
