#pragma once

#include <QKeyEvent>

#include <functional>

namespace nimbrel {

// Return in a text field: the input method's while it composes (it commits or
// picks a candidate), else the owner's send when it gave one. True when the
// key is dealt with; otherwise the field handles it as its own.
inline bool takeReturn(QKeyEvent* event, bool composing, const std::function<void()>& submit)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (composing) {
        event->accept();
        return true;
    }
    if (submit && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        submit();
        return true;
    }
    return false;
}

} // namespace nimbrel
