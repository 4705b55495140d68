#pragma once

#include "base/Observation.h"
#include "model/LoginItem.h"
#include "platform/NetworkPathMonitor.h"
#include "ui/common/ShellRequests.h"
#include "support/TempFolder.h"

#include <QList>

namespace nimbrel::testing {

// Network changes as the test announces them.
struct AnnouncedPaths final : NetworkPathMonitor {
    void start() override {}
    void announce() { Q_EMIT pathChanged(NetworkPath {}); }
};

// The program around the window, as far as the window asks of it.
struct RecordingShell final : ShellRequests {
    TempFolder config; // stands for $XDG_CONFIG_HOME
    LoginItem login {config.file(QStringLiteral("autostart")), QStringLiteral("com.tolvane.Nimbrel"),
                     {QStringLiteral("/usr/bin/nimbrel")}};
    QList<InterfaceAddress> interfaces; // this computer's, as the test has them
    AnnouncedPaths paths;
    int raised = 0;
    QList<AppSection> sections;
    int settingsOpened = 0;
    int relaunched = 0;
    int quits = 0;
    Observable<bool> tray {true}; // the icon, in a host on the bus
    bool displayTray = false;     // the icon, in a tray of the display, which nobody hears come
    bool wantsTray = true;        // false: started without a tray by choice
    QList<QString> pagesOpened;
    int updateChecks = 0;
    QList<QList<QUrl>> revealed;
    QList<QUrl> filesOpened;
    bool hasNotificationSettings = true;
    int notificationSettingsOpened = 0;
    Observable<bool> canCheck {false};
    void raiseMainWindow() override { ++raised; }
    void openHelp() override { pagesOpened.append(QStringLiteral("help")); }
    void openPrivacyPolicy() override { pagesOpened.append(QStringLiteral("privacy")); }
    void checkForUpdates() override { ++updateChecks; }
    void revealFiles(const QList<QUrl>& files) override { revealed.append(files); }
    void openFile(const QUrl& file) override { filesOpened.append(file); }
    bool canOpenNotificationSettings() const override { return hasNotificationSettings; }
    void openNotificationSettings() override { ++notificationSettingsOpened; }
    bool canCheckForUpdates() const override { return canCheck.get(); }
    void showSection(AppSection section) override { sections.append(section); }
    void openSettings() override { ++settingsOpened; }
    void relaunch() override { ++relaunched; }
    void quit() override { ++quits; }
    bool showsTrayIcon() const override { return tray.get() || displayTray; }
    bool wantsTrayIcon() const override { return wantsTray; }
    LoginItem& loginItem() override { return login; }
    std::optional<LocalNetwork> localNetwork() const override { return localNetworkOf(interfaces); }
    NetworkPathMonitor* networkPaths() override { return &paths; }
};

} // namespace nimbrel::testing
