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

#include <QDesktopServices>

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
    if (!window_)
        window_ = actions_.makeMainWindow();
    return *window_;
}

namespace {

void bringForward(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    prepareWindowBuffer(window);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void Shell::raiseMainWindow()
{
    bringForward(mainWindow());
}

void Shell::raiseMainWindowAt(quint32 serverTime)
{
    raiseMainWindow();
    if (serverTime != 0)
        requestWindowActivation(qtXcbConnection(), quint32(mainWindow().winId()), serverTime);
}

bool Shell::showsTrayIcon() const
{
    return trayHosts_ && trayHosts_->hasTrayHost();
}

void Shell::showSection(AppSection section)
{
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
    if (file.isLocalFile())
        QDesktopServices::openUrl(file);
}

SettingsWindow* Shell::settingsWindow() const
{
    return settings_;
}

void Shell::openSettings()
{
    if (!settings_)
        settings_ = actions_.makeSettingsWindow();
    bringForward(*settings_);
}

} // namespace nimbrel
