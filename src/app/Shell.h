#pragma once

#include "ui/common/ShellRequests.h"

#include <QPointer>

#include <functional>

namespace nimbrel {

class MainWindow;
class SettingsWindow;
class TrayHostPresence;

// What views ask of the program: the main window, found by identity and made
// when absent, and the program-wide requests.
class Shell final : public ShellRequests {
public:
    struct Actions {
        std::function<MainWindow*()> makeMainWindow;
        std::function<SettingsWindow*()> makeSettingsWindow;
        std::function<void()> relaunch;
        std::function<void()> quit;
        std::function<void(const QUrl&)> openPage;
        std::function<void()> checkForUpdates;
        std::function<bool()> canCheckForUpdates;
    };

    // The login item and the network reports belong to the program; the shell hands them to views.
    Shell(Actions actions, LoginItem& loginItem, NetworkPathMonitor* networkPaths);

    void raiseMainWindow() override;
    // For a global shortcut's press at the window system's time, which the
    // window manager needs to hand over the focus; 0 for a press that came
    // with none, taken as now.
    void raiseMainWindowAt(quint32 serverTime);
    void showSection(AppSection section) override;
    // Raises the one settings window, made on first use.
    void openSettings() override;
    void relaunch() override { actions_.relaunch(); }
    void quit() override { actions_.quit(); }
    void openHelp() override;
    void openPrivacyPolicy() override;
    bool canOpenNotificationSettings() const override;
    void openNotificationSettings() override;
    void revealFiles(const QList<QUrl>& files) override;
    void openFile(const QUrl& file) override;
    void checkForUpdates() override { actions_.checkForUpdates(); }
    bool canCheckForUpdates() const override { return actions_.canCheckForUpdates(); }
    bool showsTrayIcon() const override;
    bool wantsTrayIcon() const override { return trayHosts_ != nullptr; }
    // Where the tray icon shows; none when the program runs without one.
    void setTrayHosts(const TrayHostPresence* hosts) { trayHosts_ = hosts; }
    LoginItem& loginItem() override { return loginItem_; }
    std::optional<LocalNetwork> localNetwork() const override;
    NetworkPathMonitor* networkPaths() override { return networkPaths_; }

    // The main window, made on first use.
    MainWindow& mainWindow();
    bool hasMainWindow() const { return !window_.isNull(); }
    SettingsWindow* settingsWindow() const;

private:
    Actions actions_;
    LoginItem& loginItem_;
    NetworkPathMonitor* networkPaths_;
    QPointer<MainWindow> window_;
    QPointer<SettingsWindow> settings_;
    const TrayHostPresence* trayHosts_ = nullptr;
};

} // namespace nimbrel
