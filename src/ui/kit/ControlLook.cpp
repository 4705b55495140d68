#include "ui/kit/ControlLook.h"

#include "base/Observation.h"
#include "ui/kit/Theme.h"

#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace nimbrel {

void followLook(QWidget* widget, Theme& theme, ThemedWidget::Look& look)
{
    bind(widget, [widget, &theme, &look] {
        look = {theme.palette(), theme.accent(), theme.onAccent(), theme.gradientActive()};
        widget->update();
    });
}

void KeyboardFocusCue::focusIn(const QFocusEvent& event)
{
    // A window coming back or a menu closing gives the focus back as it was.
    if (event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason)
        earned_ = event.reason() != Qt::MouseFocusReason;
}

bool KeyboardFocusCue::keyPressed()
{
    const bool appeared = !earned_;
    earned_ = true;
    return appeared;
}

bool KeyboardFocusCue::shows(const QWidget& control) const
{
    return control.hasFocus() && earned_ && (control.focusPolicy() & Qt::TabFocus);
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& accent)
{
    painter.save();
    QColor ring = accent;
    ring.setAlphaF(0.6f);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    painter.restore();
}

namespace control_colours {
QColor offFill(const ThemedWidget::Look& look)
{
    if (look.palette.dark)
        return whiteAt(0.10);
    return look.gradientActive ? whiteAt(0.75) : QColor(Qt::white);
}
QColor offEdge(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.22) : blackAt(0.22); }
QColor track(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.16) : blackAt(0.10); }
QColor knob(const ThemedWidget::Look& look) { return look.palette.dark ? greyOf(0.86) : QColor(Qt::white); }
QColor pressedWash(const ThemedWidget::Look& look) { return look.palette.dark ? whiteAt(0.12) : blackAt(0.10); }
} // namespace control_colours

void drawControlLabel(QPainter& painter, const QRectF& area, const QString& text)
{
    const bool rightToLeft = text.isRightToLeft();
    const QFontMetricsF metrics(painter.font());
    const QString shown = metrics.horizontalAdvance(text) <= area.width()
        ? text
        : metrics.elidedText(text, Qt::ElideRight, area.width());
    painter.save();
    painter.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft)
                               | Qt::TextSingleLine,
                     shown);
    painter.restore();
}

} // namespace nimbrel
