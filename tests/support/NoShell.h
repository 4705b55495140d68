/*
 * Implements ShellRequests with empty actions and fixed answers, so a view can be built without
 * the rest of the program. The one working part is the login item, which is rooted in a temporary
 * folder.
 */
#pragma once

#include "model/LoginItem.h"
#include "ui/common/ShellRequests.h"
#include "support/TempFolder.h"

namespace nimbrel::testing {

// The program around a view that asks nothing of it (benchmarks, views on their own).
class NoShell final : public ShellRequests {
public:
    void raiseMainWindow() override {}
    void showSection(AppSection) override {}
    void openSettings() override {}
    void relaunch() override {}
    void quit() override {}
    void openHelp() override {}
    void openPrivacyPolicy() override {}
    bool canOpenNotificationSettings() const override { return false; }
    void openNotificationSettings() override {}
    void revealFiles(const QList<QUrl>&) override {}
    void openFile(const QUrl&) override {}
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }
    bool showsTrayIcon() const override { return true; }
    bool wantsTrayIcon() const override { return true; }
    LoginItem& loginItem() override { return login; }
    // No network and no monitor: a view shown with this shell has to cope with both being absent.
    std::optional<LocalNetwork> localNetwork() const override { return std::nullopt; }
    NetworkPathMonitor* networkPaths() override { return nullptr; }

    // Must stay declared before login, whose initializer calls config.file(); members are built in
    // declaration order and destroyed in reverse.
    TempFolder config; // stands for $XDG_CONFIG_HOME
    LoginItem login {config.file(QStringLiteral("autostart")), QStringLiteral("nimbrel"), {}};
};

} // namespace nimbrel::testing
