#pragma once

#include "ui/kit/ThemedWidget.h"

namespace nimbrel {

// Content on the console panel's surface, `padding` inside its edge, with
// room around it for the panel's shadow: the grouped panel of a screen
// (a step, a checklist, a settings group).
class PanelFrame : public ThemedWidget {
    Q_OBJECT
public:
    static QMargins shadowMargins() { return {6, 4, 6, 9}; }

    PanelFrame(Theme& theme, QWidget* content, QMargins padding, QWidget* parent = nullptr);
    QRectF panelRect() const { return QRectF(rect().marginsRemoved(shadowMargins())); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace nimbrel
