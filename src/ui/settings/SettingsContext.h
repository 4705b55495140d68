#pragma once

#include <QUrl>

#include <functional>

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class DirectUpdater;
class KeymapSource;
class ObservedSettings;
class OpenShortcutController;
class ShellRequests;
class SupportMailPrompt;
class SystemAppearance;
class Theme;
class Worker;
struct Pickers;

// What every settings page is built with.
struct SettingsContext {
    Theme& theme;
    ConnectionService& hub;
    ObservedSettings& settings;
    AppearanceModel& appearance;
    SystemAppearance& system;
    ShellRequests& shell;
    Pickers& pickers;
    // The window's thread for disk work, started at its first job.
    std::function<Worker&()> worker;
    // The window's rule for links: mailto to the support prompt, the rest to the desktop.
    std::function<bool(const QUrl&)> openLink;
    SupportMailPrompt* supportPrompt = nullptr;
    // The program's checker and open shortcut; null: their sections are left out.
    DirectUpdater* updater = nullptr;
    OpenShortcutController* openShortcut = nullptr;
    // The layout the shortcut's keys are captioned in; null: by their names.
    KeymapSource* keymap = nullptr;
};

} // namespace nimbrel
