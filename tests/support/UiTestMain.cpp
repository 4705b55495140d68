#include "support/HeadlessDisplay.h"
#include "ui/kit/KitStyle.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// View tests run on an Xvfb of their own with a QApplication. Listing the
// tests needs no display, so it runs offscreen.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;

    std::unique_ptr<nimbrel::testing::HeadlessDisplay> display;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        display = std::make_unique<nimbrel::testing::HeadlessDisplay>();
        if (!display->isRunning()) {
            std::fprintf(stderr, "could not start Xvfb\n");
            return 1;
        }
        qputenv("DISPLAY", display->name().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    // The desktop's theme and scale must not change what the tests measure.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    // Nothing reaches the user's session bus; a test that needs a bus brings its own.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/nimbrel-test-bus");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    int result = 0;
    {
        QApplication app(argc, argv);
        nimbrel::installKitStyle(); // as the program does: menus and tooltips in the kit's look
        result = RUN_ALL_TESTS();
    }
    return result;
}
