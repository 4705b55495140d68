/*
 * Keeps a widget's role in a dynamic property and installs, on the first call only, an
 * accessibility factory that answers with that role.
 */
#include "ui/kit/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace nimbrel {

namespace {
constexpr const char* roleProperty = "nimbrelAccessibleRole";

QAccessibleInterface* roleFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    const QVariant role = widget->property(roleProperty);
    // Null for a widget without a role lets Qt go on to its own interfaces.
    return role.isValid() ? new QAccessibleWidget(widget, QAccessible::Role(role.toInt())) : nullptr;
}
} // namespace

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roleFactory);
        return true;
    }();
    (void)installed;
    widget->setProperty(roleProperty, int(role));
}

} // namespace nimbrel
