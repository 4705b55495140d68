#pragma once

#include <QAccessible>

class QWidget;

namespace nimbrel {

// Gives a plain kit widget the role a screen reader announces (a dialog, an
// alert, a picture) in place of Qt's generic one. Call it before anything
// asks the widget's accessible interface, in practice in its constructor.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace nimbrel
