#include "app/QuitKey.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace nimbrel {

QuitKey::QuitKey(std::function<void()> quit, QObject* parent)
    : QObject(parent)
    , quit_(std::move(quit))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool QuitKey::eventFilter(QObject* watched, QEvent* event)
{
    // Each key press reaches the filter once for every widget it is offered to:
    // only the window's own delivery counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier && !key->isAutoRepeat()) {
            quit_();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace nimbrel
