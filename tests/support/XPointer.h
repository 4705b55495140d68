#pragma once

#include <QPoint>
#include <QStringList>

// The pointer moved and its left button pressed through the X server (XTest,
// by xdotool), as a hand does: drags between windows and programs see real
// events, which synthetic ones never reach. Each returns once the server has them.
namespace nimbrel::testing {

// xdotool with these arguments, run to its end: whether it succeeded.
bool xdotool(const QStringList& arguments);

bool movePointer(QPoint global);
bool pressLeftButton();
bool releaseLeftButton();

} // namespace nimbrel::testing
