#include "app/Shell.h"

#include "model/ProductAddresses.h"
#include "ui/common/DesktopNotificationSettings.h"
#include "ui/kit/WindowBuffer.h"
#include "ui/main-window/MainWindow.h"

namespace nimbrel {

Shell::Shell(Actions actions)
    : actions_(std::move(actions))
{
}

MainWindow& Shell::mainWindow()
{
    if (!window_)
        window_ = actions_.makeMainWindow();
    return *window_;
}

void Shell::raiseMainWindow()
{
    MainWindow& window = mainWindow();
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    prepareWindowBuffer(window);
    window.show();
    window.raise();
    window.activateWindow();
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

void Shell::openSettings()
{
    raiseMainWindow();
}

} // namespace nimbrel
