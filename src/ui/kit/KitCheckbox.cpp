/*
 * A checkbox that paints its own box and mark, while parts_ supplies the sizes, the box's place
 * and the title. Clicks step through nextCheckState, and keys go to the handler shared with the
 * kit's buttons before Qt's.
 */
#include "ui/kit/KitCheckbox.h"

#include "ui/kit/KitButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

KitCheckbox::KitCheckbox(Theme& theme, const QString& title, ControlSize size, QWidget* parent)
    : QCheckBox(parent)
    , parts_(title, size)
{
    parts_.setUp(*this, theme, look_);
    setFocusPolicy(Qt::StrongFocus);
}

QSize KitCheckbox::sizeHint() const
{
    return parts_.sizeHint(font());
}

QSize KitCheckbox::minimumSizeHint() const
{
    return sizeHint();
}

QRectF KitCheckbox::boxRect() const
{
    return parts_.markRect(*this);
}

// Replaces Qt's three-state cycle: a click never leads to the partial state, and from it goes to
// checked.
void KitCheckbox::nextCheckState()
{
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void KitCheckbox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF box = boxRect();
    const qreal radius = box.width() > 12 ? 4 : 3.5;
    // Partly checked counts as filled, so both marks are drawn on the accent.
    const bool filled = checkState() != Qt::Unchecked;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (filled) {
        painter.fillPath(shape, look_.accent);
        QLinearGradient sheen(box.topLeft(), box.bottomLeft());
        sheen.setColorAt(0, whiteAt(0.18));
        sheen.setColorAt(1, whiteAt(0));
        painter.fillPath(shape, sheen);
    } else {
        painter.fillPath(shape, control_colours::offFill(look_));
        painter.setPen(QPen(control_colours::offEdge(look_), 1));
        // Inset by half the pen's width, so the one-pixel edge stays inside the box.
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    }
    if (isDown())
        painter.fillPath(shape, control_colours::pressedWash(look_));

    // Maps fractions of the box to points, so the mark scales with it: in a 16-pixel box, 0.5 lies
    // 8 pixels in.
    const auto at = [&box](qreal x, qreal y) { return QPointF(box.left() + x * box.width(), box.top() + y * box.height()); };
    painter.setPen(QPen(look_.onAccent, box.width() * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (checkState() == Qt::Checked) {
        const QPointF mark[] = {at(0.26, 0.53), at(0.43, 0.70), at(0.75, 0.32)};
        painter.drawPolyline(mark, 3);
    } else if (checkState() == Qt::PartiallyChecked) {
        painter.drawLine(at(0.28, 0.5), at(0.72, 0.5));
    }
    parts_.drawTitle(painter, *this, look_);
    if (cue_.shows())
        paintFocusRing(painter, box, radius, look_.accent);
}

void KitCheckbox::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys count as handled but are left ignored, so they travel on to the parent and not to
    // QCheckBox.
    if (!handleToggleKey(*this, *event))
        QCheckBox::keyPressEvent(event);
}

} // namespace nimbrel
