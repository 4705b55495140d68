#pragma once

#include "base/ObservedSettings.h"
#include "hub/DesktopNotifier.h"
#include "hub/HubFixture.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/MainWindow.h"
#include "ui/main-window/RootView.h"
#include "support/FakeAppearancePortal.h"

#include <QCoreApplication>

#include <memory>

namespace nimbrel::testing {

// The program around the window, as far as the window asks of it.
struct RecordingShell final : ShellRequests {
    int raised = 0;
    QList<AppSection> sections;
    int settingsOpened = 0;
    int relaunched = 0;
    int quits = 0;
    Observable<bool> tray {true}; // the icon, in a host on the bus
    bool displayTray = false;     // the icon, in a tray of the display, which nobody hears come
    QList<QString> pagesOpened;
    int updateChecks = 0;
    bool hasNotificationSettings = true;
    int notificationSettingsOpened = 0;
    Observable<bool> canCheck {false};
    void raiseMainWindow() override { ++raised; }
    void openHelp() override { pagesOpened.append(QStringLiteral("help")); }
    void openPrivacyPolicy() override { pagesOpened.append(QStringLiteral("privacy")); }
    void checkForUpdates() override { ++updateChecks; }
    bool canOpenNotificationSettings() const override { return hasNotificationSettings; }
    void openNotificationSettings() override { ++notificationSettingsOpened; }
    bool canCheckForUpdates() const override { return canCheck.get(); }
    void showSection(AppSection section) override { sections.append(section); }
    void openSettings() override { ++settingsOpened; }
    void relaunch() override { ++relaunched; }
    void quit() override { ++quits; }
    bool showsTrayIcon() const override { return tray.get() || displayTray; }
};

struct RecordingBanners final : DesktopBanners {
    QList<DesktopBanner> posted;
    void start() override {}
    bool isAvailable() const override { return true; }
    void post(const DesktopBanner& banner) override { posted.append(banner); }
    void withdraw(const QString&) override {}
};

// A main window over a hub of the test's transport, with desktop banners
// recorded and the settings, folders and clock of the hub fixture.
template <typename Transport = MockTransport>
struct WindowFixtureOf : HubFixtureOf<Transport> {
    RecordingBanners banners;
    DesktopNotifier desktopNotifier {banners, this->settings};
    ObservedSettings observed {this->settings};
    FakeAppearancePortal portal;
    SystemAppearance system {&portal};
    AppearanceModel appearance {observed, system};
    RecordingShell shell;
    std::unique_ptr<MainWindow> window;

    MainWindow& open(bool dark = false)
    {
        this->notifier = &desktopNotifier;
        this->make();
        window = std::make_unique<MainWindow>(MainWindow::Collaborators {*this->hub, shell, observed, appearance});
        window->theme().forceScheme(dark);
        return *window;
    }
    RootView& root() const { return *window->rootView(); }
    RootState& state() const { return root().state(); }
    // The hub's state, for the one-shot signals its operations would set.
    HubState& hubState() const { return const_cast<HubState&>(this->hub->state()); }
    // Lets the bindings run.
    void turn()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

using WindowFixture = WindowFixtureOf<>;

} // namespace nimbrel::testing
