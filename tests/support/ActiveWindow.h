#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace nimbrel::testing {

// Shows the window and makes it the active one, so that keyboard focus and
// key events reach it. Xvfb without a window manager hands focus on request.
inline bool showActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000))
        QApplication::setActiveWindow(&window);
    return QApplication::activeWindow() == &window;
}

} // namespace nimbrel::testing
