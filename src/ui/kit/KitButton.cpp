#include "ui/kit/KitButton.h"

#include "ui/kit/AccessibleText.h"
#include "ui/kit/Theme.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QPainter>

namespace nimbrel {

KitButton::KitButton(Theme& theme, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleNameIfNew(this, accessibleName);
    followLook(this, theme, look_);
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
    update();
}

void KitButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

bool handleToggleKey(QAbstractButton& button, QKeyEvent& event)
{
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && event.modifiers() == Qt::NoModifier) {
        if (button.isEnabled())
            button.animateClick();
        return true;
    }
    // Row to row, or choice to choice, not a walk between buttons.
    if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down || event.key() == Qt::Key_Left
        || event.key() == Qt::Key_Right) {
        event.ignore();
        return true;
    }
    return false;
}

void KitButton::keyPressEvent(QKeyEvent* event)
{
    if (!handleToggleKey(*this, *event))
        QAbstractButton::keyPressEvent(event);
}

void KitButton::paintFocusRing(QPainter& painter, const QRectF& shape, qreal radius) const
{
    if (showsFocusRing())
        nimbrel::paintFocusRing(painter, shape, radius, look_.accent);
}

} // namespace nimbrel
