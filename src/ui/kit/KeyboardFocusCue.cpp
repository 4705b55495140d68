#include "ui/kit/KeyboardFocusCue.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QPainter>
#include <QWidget>

namespace nimbrel {

KeyboardFocusCue::KeyboardFocusCue(QWidget* control)
    : control_(control)
{
    control->installEventFilter(this);
    // An editor's clicks land on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(this);
}

bool KeyboardFocusCue::shows() const
{
    return control_->hasFocus() && earned_ && (control_->focusPolicy() & Qt::TabFocus);
}

void KeyboardFocusCue::earn(bool earned)
{
    if (earned == earned_)
        return;
    earned_ = earned;
    control_->update();
    Q_EMIT changed();
}

bool KeyboardFocusCue::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == control_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                earn(reason != Qt::MouseFocusReason);
            control_->update();
        }
        break;
    case QEvent::FocusOut:
        if (watched == control_)
            control_->update();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: earn(false); break;
    case QEvent::KeyPress:
        if (watched == control_)
            earn(true);
        break;
    default: break;
    }
    return false;
}

void paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius, const QColor& accent, RingSide side)
{
    const qreal grow = side == RingSide::outside ? 1 : -1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor ring = accent;
    ring.setAlphaF(0.6f);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    const qreal rounding = std::max<qreal>(0, radius + grow);
    painter.drawRoundedRect(shape.adjusted(-grow, -grow, grow, grow), rounding, rounding);
    painter.restore();
}

} // namespace nimbrel
