/*
 * Climbs from a row's parent to the nearest enclosing KeyedList and gives that list the keyboard
 * focus.
 */
#include "ui/kit/HandToList.h"

#include "ui/kit/KeyedList.h"

namespace nimbrel {

bool handToList(QWidget& row)
{
    for (QWidget* at = row.parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (auto* list = qobject_cast<KeyedList*>(at)) {
            list->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace nimbrel
