#include "ui/kit/KitButton.h"

#include "base/Observation.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/Theme.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

KitButton::KitButton(Theme& theme, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
    , theme_(theme)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(accessibleName);
    bind(this, [this] {
        look_ = {theme_.palette(), theme_.accent(), theme_.onAccent(), theme_.gradientActive()};
        update();
    });
}

void KitButton::onClick(std::function<void()> action)
{
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void KitButton::enterEvent(QEnterEvent* event)
{
    // The hand is set at the first visit: loading it from the cursor theme as
    // the window first appears would hold that appearance up.
    if (!testAttribute(Qt::WA_SetCursor))
        setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

bool KitButton::showsFocusRing() const
{
    return hasFocus() && ringEarned_ && (focusPolicy() & Qt::TabFocus);
}

void KitButton::focusInEvent(QFocusEvent* event)
{
    // A window coming back or a menu closing gives the focus back as it was.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        ringEarned_ = event->reason() != Qt::MouseFocusReason;
    QAbstractButton::focusInEvent(event);
}

void KitButton::mousePressEvent(QMouseEvent* event)
{
    ringEarned_ = false;
    QAbstractButton::mousePressEvent(event);
}

void KitButton::keyPressEvent(QKeyEvent* event)
{
    if (!ringEarned_) {
        ringEarned_ = true;
        update();
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (isEnabled())
            animateClick();
        return;
    }
    // Arrows belong to the list around the button (row to row), not to a walk between buttons.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
        event->key() == Qt::Key_Right) {
        event->ignore();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KitButton::paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const
{
    if (!showsFocusRing())
        return;
    painter.save();
    QColor ring = look_.accent;
    ring.setAlphaF(0.6f);
    painter.setPen(QPen(ring, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(shape.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    painter.restore();
}

} // namespace nimbrel
