/*
 * Drives a Shell whose callbacks build real windows, and checks when it asks for a new one and
 * when it brings back the one it had. The fixture owns the windows, counts how often each kind is
 * made and collects the pages the Shell would open. Each test has its own fixture, so it begins
 * with neither window made. Closing a window only hides it, while resetting the fixture's pointer
 * destroys it.
 */
#include "app/Shell.h"

#include "base/ObservedSettings.h"
#include "hub/HubFixture.h"
#include "model/LoginItem.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/main-window/MainWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

// Members are built in the order they are written, and later ones take references to earlier ones:
// appearance needs observed and system, and shell needs login. Reordering them would hand out
// references to objects not yet built.
struct ShellFixture {
    nimbrel::testing::HubFixture f;
    ObservedSettings observed {f.settings};
    SystemAppearance system {nullptr};
    AppearanceModel appearance {observed, system};
    int made = 0;
    int settingsMade = 0;
    QList<QUrl> pages;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SettingsWindow> settingsWindow;
    // The login item points into the fixture's own folder, so a test does not touch the person's
    // autostart entries.
    LoginItem login {f.folder.file(QStringLiteral("autostart")), QStringLiteral("com.tolvane.Nimbrel"), {}};
    // The callbacks refer to shell while it is still being built, which works because they use it
    // only when they are called later.
    Shell shell {Shell::Actions {
                           .makeMainWindow =
                               [this] {
                                   ++made;
                                   window = std::make_unique<MainWindow>(
                                       MainWindow::Collaborators {*f.hub, shell, observed, appearance});
                                   // The Shell gets a plain pointer; the fixture keeps ownership.
                                   return window.get();
                               },
                           .makeSettingsWindow =
                               [this] {
                                   ++settingsMade;
                                   settingsWindow = std::make_unique<SettingsWindow>(
                                       SettingsWindow::Collaborators {*f.hub, shell, observed, appearance, system});
                                   return settingsWindow.get();
                               },
                           .relaunch = [] {},
                           .quit = [] {},
                           .openPage = [this](const QUrl& page) { pages.append(page); },
                           .checkForUpdates = [] {},
                           .canCheckForUpdates = [] { return false; },
                       },
                 login, nullptr};
    // The window callbacks dereference the hub, so it has to be made before the first window is
    // asked for.
    ShellFixture() { f.make(); }
};

TEST(Shell, OpensOneSettingsWindowMadeOnFirstUse)
{
    ShellFixture s;
    // Asking for the window does not make it; only opening does.
    EXPECT_EQ(s.shell.settingsWindow(), nullptr);
    s.shell.openSettings();
    ASSERT_TRUE(s.settingsWindow);
    EXPECT_TRUE(s.settingsWindow->isVisible());
    EXPECT_EQ(s.shell.settingsWindow(), s.settingsWindow.get());
    EXPECT_FALSE(s.window) << "the main window stays as it was";

    s.settingsWindow->close(); // closing hides it; opening again brings the same window back
    s.shell.openSettings();
    EXPECT_TRUE(s.settingsWindow->isVisible());
    EXPECT_EQ(s.settingsMade, 1);
}

// Settings open over the main window, or amid the screen while it is hidden,
// wherever they were left before they closed.
TEST(Shell, OpensSettingsCentredOverTheMainWindowOrTheScreen)
{
    ShellFixture s;
    s.shell.raiseMainWindow();
    s.window->move(60, 50);
    // Decorations and the final place are settled only once the window is on screen, and the
    // centres below are taken from the frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.window.get()));
    s.shell.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.settingsWindow.get()));
    const auto centreOf = [](const QWidget& window) { return window.frameGeometry().center(); };
    // Two pixels in all leave room for rounding when one size is odd and the other even: off by 1
    // and 1 passes, by 2 and 1 fails.
    EXPECT_LE((centreOf(*s.settingsWindow) - centreOf(*s.window)).manhattanLength(), 2);

    // Puts the window in a corner first, so that it can be found in the middle later only if
    // opening centres it again.
    s.settingsWindow->move(0, 0);
    s.settingsWindow->close();
    // With the main window hidden, the screen is what remains to centre on.
    s.window->close();
    s.shell.openSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s.settingsWindow.get()));
    // The available area leaves out panels and docks, so its centre can differ from the full
    // screen's.
    const QRect screen = s.settingsWindow->screen()->availableGeometry();
    EXPECT_LE((centreOf(*s.settingsWindow) - screen.center()).manhattanLength(), 2);
}

TEST(Shell, RaisesTheMainWindowItselfEvenWhenAnotherWindowIsOpen)
{
    ShellFixture s;
    QWidget other; // a settings window, say, shown first
    other.setWindowTitle(QStringLiteral("Other"));
    // A visible window that is not the main one, which the Shell must not take for it.
    other.show();

    s.shell.raiseMainWindow();
    ASSERT_TRUE(s.window);
    EXPECT_TRUE(s.window->isVisible());
    EXPECT_EQ(s.made, 1);

    s.window->close(); // closing hides it; raising brings the same window back
    s.shell.raiseMainWindow();
    EXPECT_TRUE(s.window->isVisible());
    EXPECT_EQ(s.made, 1);

    s.window.reset(); // gone altogether: a new one is made
    s.shell.raiseMainWindow();
    // The count tells a new window from the old one shown again.
    EXPECT_EQ(s.made, 2);
    EXPECT_TRUE(s.window->isVisible());
}

TEST(Shell, HelpAndPrivacyAreTheSitesOwnPages)
{
    ShellFixture s;
    s.shell.openHelp();
    s.shell.openPrivacyPolicy();
    // Stops the test here if a page is missing, since the lines below index both.
    ASSERT_EQ(s.pages.size(), 2);
    EXPECT_EQ(s.pages[0].path(), QStringLiteral("/support"));
    EXPECT_EQ(s.pages[1].path(), QStringLiteral("/privacy"));
    // The hosts are compared with each other, so the site can move without a change here.
    EXPECT_EQ(s.pages[0].host(), s.pages[1].host());
    EXPECT_EQ(s.pages[0].scheme(), QStringLiteral("https"));
}

} // namespace
} // namespace nimbrel
