#pragma once

#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// Content on the console panel's surface, `padding` inside its edge, with
// room around it for the panel's shadow.
class PanelFrame : public ThemedWidget {
    Q_OBJECT
public:
    static QMargins shadowMargins() { return {6, 4, 6, 9}; }

    PanelFrame(Theme& theme, QWidget* content, QMargins padding, QWidget* parent = nullptr);
    QRectF panelRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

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
