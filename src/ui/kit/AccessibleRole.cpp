#include "ui/kit/AccessibleRole.h"

#include "ui/kit/KitAccessibility.h"

#include <QWidget>

namespace nimbrel {

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    useKitAccessibility();
    widget->setProperty(accessibleRoleProperty, int(role));
}

} // namespace nimbrel
