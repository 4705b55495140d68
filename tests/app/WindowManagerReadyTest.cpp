#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "ui/kit/ScreenSelection.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

bool takenOn(QWidget& window)
{
    return testing::takenOnByWindowManager(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(),
                                           xcb_window_t(window.winId()));
}

// openbox owns its selection before it takes windows on: a window shown at
// that moment would never be managed, and one shown after the wait is.
TEST(WindowManagerReady, AWindowShownAsSoonAsTheWaitEndsIsTakenOn)
{
    QProcess windowManager; // ended with the test
    windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(windowManager.waitForStarted(10000));
    ASSERT_TRUE(testing::pollUntil([] { return screenSelectionOwned("WM_S"); }));
    ASSERT_TRUE(testing::waitForWindowManager());

    QWidget window;
    window.resize(200, 100);
    window.show();
    EXPECT_TRUE(testing::pollUntil([&] { return takenOn(window); }));
}

} // namespace
} // namespace nimbrel
