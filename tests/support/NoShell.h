#pragma once

#include "ui/common/ShellRequests.h"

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
    void checkForUpdates() override {}
    bool canCheckForUpdates() const override { return false; }
    bool showsTrayIcon() const override { return true; }
};

} // namespace nimbrel::testing
