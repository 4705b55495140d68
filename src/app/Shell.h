#pragma once

#include "ui/common/ShellRequests.h"

#include <QPointer>

#include <functional>

namespace nimbrel {

class MainWindow;

// What views ask of the program: the main window, found by identity and made
// when absent, and the program-wide requests.
class Shell final : public ShellRequests {
public:
    struct Actions {
        std::function<MainWindow*()> makeMainWindow;
        std::function<void()> relaunch;
        std::function<void()> quit;
        std::function<void(const QUrl&)> openPage;
        std::function<void()> checkForUpdates;
        std::function<bool()> canCheckForUpdates;
    };

    explicit Shell(Actions actions);

    void raiseMainWindow() override;
    void showSection(AppSection section) override;
    // The settings window comes later: until then this raises the main window.
    void openSettings() override;
    void relaunch() override { actions_.relaunch(); }
    void quit() override { actions_.quit(); }
    void openHelp() override;
    void openPrivacyPolicy() override;
    bool canOpenNotificationSettings() const override;
    void openNotificationSettings() override;
    void checkForUpdates() override { actions_.checkForUpdates(); }
    bool canCheckForUpdates() const override { return actions_.canCheckForUpdates(); }
    // No icon is put in a tray yet: the main window holds Settings and Quit.
    bool showsTrayIcon() const override { return false; }

    // The main window, made on first use.
    MainWindow& mainWindow();
    bool hasMainWindow() const { return !window_.isNull(); }

private:
    Actions actions_;
    QPointer<MainWindow> window_;
};

} // namespace nimbrel
