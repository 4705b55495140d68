#pragma once

#include "base/ObservedSettings.h"
#include "hub/DesktopNotifier.h"
#include "hub/HubFixture.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/kit/Theme.h"
#include "ui/main-window/MainWindow.h"
#include "ui/main-window/RootView.h"
#include "support/FakeAppearancePortal.h"
#include "support/RecordingShell.h"

#include <QCoreApplication>

#include <memory>

namespace nimbrel::testing {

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
    std::optional<Pickers> pickers; // the desktop's dialogs when none
    std::unique_ptr<MainWindow> window;

    MainWindow& open(bool dark = false)
    {
        this->notifier = &desktopNotifier;
        this->make();
        window = std::make_unique<MainWindow>(MainWindow::Collaborators {*this->hub, shell, observed, appearance, pickers});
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
