#pragma once

#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/ThemedWidget.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QAbstractButton;
class QPainter;
class QWidget;

namespace nimbrel {

class Theme;

// The sizes Qt's stock controls come in on the other desktops.
enum class ControlSize { regular, small, mini };

// A checkbox's or radio button's parts: its mark (the box or circle), with
// room around it for the focus ring, at the leading edge, then its title.
class MarkedToggle {
public:
    MarkedToggle(const QString& title, ControlSize size);

    // Sets `button` up for the title: plain text, accessible name, font,
    // fixed size, and `look` kept at the theme's.
    void setUp(QAbstractButton& button, Theme& theme, ThemedWidget::Look& look) const;
    const QString& title() const { return title_; }
    qreal markSide() const { return mark_; }
    QRectF markRect(const QWidget& button) const;
    QSize sizeHint(const QFont& font) const;
    // The title after the mark, in its own direction, in the theme's text colour.
    void drawTitle(QPainter& painter, const QWidget& button, const ThemedWidget::Look& look) const;

private:
    qreal gap() const { return mark_ > 12 ? 6 : 5; }

    QString title_;
    ControlSize size_;
    qreal mark_;
};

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
