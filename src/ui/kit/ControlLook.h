#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QPainter;
class QWidget;

namespace nimbrel {

class Theme;

// The sizes Qt's stock controls come in on the other desktops.
enum class ControlSize { regular, small, mini };

// Keeps `look` at the theme's and repaints `widget` when it changes; the
// binding dies with the widget.
void followLook(QWidget* widget, Theme& theme, ThemedWidget::Look& look);

// Whether a control's focus shows: focused from the keyboard, or a key
// pressed since, never after a click or the window's first focus. KitButton
// keeps the same rule for the buttons.
class KeyboardFocusCue {
public:
    void focusIn(const QFocusEvent& event);
    void mousePressed() { earned_ = false; }
    // Returns whether the ring has just appeared, so the control repaints.
    bool keyPressed();
    bool shows(const QWidget& control) const;

private:
    bool earned_ = false;
};

// The kit's focus ring: the accent at 60 %, 2 points wide, just outside `shape`.
void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& accent);

// The parts of the kit's toggles, sliders and bars in both schemes.
namespace control_colours {
QColor offFill(const ThemedWidget::Look& look);   // an unchecked box or radio
QColor offEdge(const ThemedWidget::Look& look);
QColor track(const ThemedWidget::Look& look);     // a slider's or bar's empty part, a switch that is off
QColor knob(const ThemedWidget::Look& look);
QColor pressedWash(const ThemedWidget::Look& look);
} // namespace control_colours

// A control's one-line label in `area`: laid out in the text's own direction
// and set at its leading edge, as QLabel sets it, elided when it does not fit.
void drawControlLabel(QPainter& painter, const QRectF& area, const QString& text);

} // namespace nimbrel
