#pragma once

#include <QWidget>

namespace nimbrel {

// Qt announces every name or description set, making the widget's
// accessible interface to do it even with no reader running: one that
// stands as it is costs nothing here.
inline void setAccessibleNameIfNew(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

inline void setAccessibleDescriptionIfNew(QWidget* widget, const QString& description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace nimbrel
