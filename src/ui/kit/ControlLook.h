#pragma once

#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/ThemedWidget.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace nimbrel {

class Theme;

// The sizes Qt's stock controls come in on the other desktops.
enum class ControlSize { regular, small, mini };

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
