/*
 * Carries out what views ask of the program, either itself or through the actions it was given.
 * Both windows are made on demand and held by guarded pointers, so one that has been destroyed
 * reads as absent and is made anew at the next request. Requests to show something end in the same
 * step, which restores, shows, raises and activates the window.
 */
#include "app/Shell.h"

#include "app/FileReveal.h"

#include "model/ProductAddresses.h"
#include "platform/TrayHostPresence.h"
#include "platform/linux/InterfaceAddresses.h"
#include "platform/linux/X11Activation.h"
#include "platform/linux/QtXcbConnection.h"
#include "ui/common/DesktopNotificationSettings.h"
#include "ui/kit/WindowBuffer.h"
#include "ui/main-window/MainWindow.h"
#include "ui/settings/SettingsWindow.h"

#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace nimbrel {

Shell::Shell(Actions actions, LoginItem& loginItem, NetworkPathMonitor* networkPaths)
    : actions_(std::move(actions))
    , loginItem_(loginItem)
    , networkPaths_(networkPaths)
{
}

std::optional<LocalNetwork> Shell::localNetwork() const
{
    return localNetworkOf(currentInterfaceAddresses());
}

MainWindow& Shell::mainWindow()
{
    // The factory must return a window, as the result is dereferenced at once.
    if (!window_)
        window_ = actions_.makeMainWindow();
    return *window_;
}

namespace {

void bringForward(QWidget& window)
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    prepareWindowBuffer(window);
    window.show();
    window.raise();
    window.activateWindow();
}

// Centred over `over` when that is on screen, else on the screen under the
// pointer, and kept inside the screen's free area.
void centre(QWidget& window, const QWidget* over)
{
    const bool overShown = over && over->isVisible() && !over->isMinimized();
    // screenAt gives null when the pointer is on no screen; the primary screen then stands in.
    QScreen* screen = overShown ? over->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect free = screen->availableGeometry();
    const QRect around = overShown ? over->frameGeometry() : free;
    QRect placed(QPoint(), window.frameGeometry().size());
    placed.moveCenter(around.center());
    // QRect's right edge is left + width - 1, hence the + 1. On a free area of 1920 x 1040 at 0,0,
    // an 800 x 600 window centred over a 400 x 300 one at 1500,100 would start at 1300,-50; the
    // limits 0 to 1120 and 0 to 440 make that 1120,0. For a window larger than the area, std::max
    // keeps the upper limit from falling below the lower, which std::clamp forbids, and the window
    // starts at the area's top left.
    placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height() + 1)));
    window.move(placed.topLeft());
}

} // namespace

void Shell::raiseMainWindow()
{
    bringForward(mainWindow());
}

void Shell::raiseMainWindowAt(quint32 serverTime)
{
    // Shown first, so the request below has a window on screen to act on. Without an X11
    // connection this plain raise is all that happens.
    raiseMainWindow();
    // A manager that guards focus refuses a request older than the window
    // focused since; a press the portal reports has no time of the display's.
    if (xcb_connection_t* connection = qtXcbConnection())
        requestWindowActivation(connection, quint32(mainWindow().winId()),
                                serverTime != 0 ? serverTime : currentServerTime());
}

bool Shell::showsTrayIcon() const
{
    return trayHosts_ && trayHosts_->hasTrayHost();
}

void Shell::showSection(AppSection section)
{
    // The section is switched before the window is raised, so a hidden window does not appear with
    // the old one.
    mainWindow().showSection(section);
    raiseMainWindow();
}

void Shell::openHelp()
{
    actions_.openPage(product::helpPageAddress());
}

void Shell::openPrivacyPolicy()
{
    actions_.openPage(product::privacyPolicyAddress());
}

bool Shell::canOpenNotificationSettings() const
{
    return desktop_notification_settings::forThisSession().has_value();
}

void Shell::openNotificationSettings()
{
    desktop_notification_settings::open();
}

void Shell::revealFiles(const QList<QUrl>& files)
{
    revealInFileManager(QDBusConnection::sessionBus(), files, [](const QUrl& folder) { QDesktopServices::openUrl(folder); });
}

void Shell::openFile(const QUrl& file)
{
    // Anything but a local file is ignored, so a web address cannot be opened this way.
    if (file.isLocalFile())
        QDesktopServices::openUrl(file);
}

SettingsWindow* Shell::settingsWindow() const
{
    // Null until openSettings has made the window, and again once it is destroyed.
    return settings_;
}

void Shell::openSettings()
{
    if (!settings_)
        settings_ = actions_.makeSettingsWindow();
    // Each opening starts over the main window, as a desktop's settings windows do.
    if (!settings_->isVisible())
        centre(*settings_, window_.data());
    bringForward(*settings_);
}

} // namespace nimbrel
