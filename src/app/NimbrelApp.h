#pragma once

#include "app/IncomingArguments.h"
#include "app/PhoneLine.h"
#include "app/QuitKey.h"
#include "app/Relaunch.h"
#include "app/Shell.h"
#include "app/WindowDesktopRepair.h"
#include "base/Clock.h"
#include "base/ObservedSettings.h"
#include "hub/ClipboardSender.h"
#include "hub/ConnectionService.h"
#include "hub/DesktopNotifier.h"
#include "model/LoginItem.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "platform/linux/FreedesktopBanners.h"
#include "platform/linux/NetlinkPathMonitor.h"
#include "platform/linux/QtDesktopClipboard.h"
#include "platform/linux/TrayHostWatch.h"
#include "platform/linux/X11KeymapSource.h"
#include "platform/linux/XcbScreenDocks.h"
#include "ui/common/OpenShortcutController.h"
#include "transport/SystemLifecycleObserver.h"
#include "base/Worker.h"
#include "ui/common/DirectUpdater.h"
#include "ui/common/SupportMailPrompt.h"
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/DesktopSettingsPortal.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>

#include <memory>

namespace nimbrel {

class MainWindow;
class WindowFrameMemory;
class MenuBarController;
class SettingsWindow;

// The composition root: everything long-lived is made here once, in a fixed
// order, and lives until the program ends. The transport is chosen here, at
// start, which is why changing it takes a relaunch.
class NimbrelApp : public QObject {
    Q_OBJECT
public:
    struct Setup {
        Clock& clock;
        Settings& settings;
        AppFolders folders;
        QDBusConnection bus;
        // Starts the next instance of the program; false when it could not.
        std::function<bool()> startNewInstance;
        // False with -render-home: no tray icon, no panel.
        bool withTray = true;
    };

    explicit NimbrelApp(Setup setup, QObject* parent = nullptr);
    ~NimbrelApp() override;

    // Starts the hub and, unless `showWindow` is false (a start by the bus),
    // shows the main window; then opens what the launch handed in.
    void launch(bool showWindow, const IncomingArguments& arguments);
    // Files go to the phone, URLs to the main window.
    void open(const IncomingArguments& arguments);

    ConnectionService& hub() { return hub_; }
    Shell& shell() { return shell_; }
    Relaunch& relaunch() { return relaunch_; }
    DirectUpdater& updater() { return updater_; }
    // Null until launched, and for good without a tray.
    MenuBarController* menuBar() const { return menuBar_.get(); }
    OpenShortcutController& openShortcut() { return openShortcut_; }
    // An action of org.freedesktop.Application; false when unknown.
    bool activateAction(const QString& name, const QVariantList& parameters);

private:
    // The tray icon and the open shortcut, once the window has its first picture.
    void startTrayAndShortcut();
    MainWindow* makeMainWindow();
    SettingsWindow* makeSettingsWindow();
    void tellNotRestarted();
    void tellAboutUpdate(const UpdateOffer& offer);
    void tell(const QString& title, const QString& detail);

    Setup setup_;
    ObservedSettings observedSettings_;
    PhoneLine line_;
    SystemLifecycleObserver lifecycle_;
    FreedesktopBanners banners_;
    DesktopNotifier notifier_;
    QtDesktopClipboard clipboard_;
    DesktopUrlOpener urlOpener_;
    ConnectionService hub_;
    ClipboardSender clipboardSender_;
    DesktopSettingsPortal portal_;
    SystemAppearance system_;
    AppearanceModel appearance_;
    Theme theme_;
    AppAccentTint tint_;
    LoginItem loginItem_;
    NetlinkPathMonitor networkPaths_; // for the screens that name the network
    Shell shell_;
    QuitKey quitKey_;
    Relaunch relaunch_;
    WindowDesktopRepair desktopRepair_;
    DirectUpdater updater_;
    TrayHostWatch trayHosts_;
    XcbScreenDocks docks_;
    std::unique_ptr<GlobalShortcut> globalShortcut_;
    OpenShortcutController openShortcut_;
    X11KeymapSource keymap_; // the shortcut's captions, in the layout in use
    Worker worker_; // for the support prompt's look-up of the mail program, and the purge at start
    SupportMailPrompt supportPrompt_;
    std::unique_ptr<MenuBarController> menuBar_;
    std::unique_ptr<MainWindow> mainWindow_;
    QPointer<WindowFrameMemory> mainWindowFrame_;
    std::unique_ptr<SettingsWindow> settingsWindow_;
};

} // namespace nimbrel
