/*
 * Paints a turning ring whose angle is read from the loop's phase at each paint, so the widget
 * keeps no angle of its own.
 */
#include "ui/kit/KitSpinner.h"

#include "ui/kit/KitAccessibility.h"
#include "ui/kit/LoopWhileShown.h"

#include <QPainter>

namespace nimbrel {

KitSpinner::KitSpinner(Theme& theme, const QString& accessibleName, int diameter, qreal lineWidth, QWidget* parent)
    : ThemedWidget(theme, parent)
    , diameter_(diameter)
    , lineWidth_(lineWidth)
    , loop_(new LoopWhileShown(this, turnMs))
{
    useKitAccessibility();
    setAccessibleName(accessibleName);
    setFixedSize(diameter, diameter);
}

void KitSpinner::setColour(std::optional<QColor> colour)
{
    colour_ = colour;
    update();
}

bool KitSpinner::isTurning() const
{
    return loop_->isRunning();
}

void KitSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor full = colour_.value_or(look().accent);
    QColor track = full;
    // Scales the colour's own alpha: one that is half transparent gives, on a light palette, a
    // track of 0.5 * 0.15 = 0.075.
    track.setAlphaF(float(full.alphaF() * (look().palette.dark ? 0.22 : 0.15)));
    // Half the pen lies outside the ellipse it follows; the inset keeps the whole line within the
    // widget.
    const qreal inset = lineWidth_ / 2;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(QPen(track, lineWidth_, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    // From three o'clock, clockwise; Qt counts sixteenths of a degree anticlockwise.
    const int start = int(-360 * loop_->phase() * 16);
    painter.setPen(QPen(full, lineWidth_, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, start, -int(0.3 * 360 * 16));
}

} // namespace nimbrel
