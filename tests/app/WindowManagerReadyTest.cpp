#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "ui/kit/ScreenSelection.h"

#include <QGuiApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace nimbrel {
namespace {

bool takenOn(QWidget& window)
{
    xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const char name[] = "WM_STATE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> state(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, sizeof(name) - 1, name), nullptr), &std::free);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, xcb_window_t(window.winId()), state->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
                               nullptr),
        &std::free);
    return reply && reply->type != XCB_NONE;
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
