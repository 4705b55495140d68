#pragma once

#include <QUrl>

#include <functional>

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class ObservedSettings;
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
    Worker& worker;
    // The window's rule for links: mailto to the support prompt, the rest to the desktop.
    std::function<bool(const QUrl&)> openLink;
    SupportMailPrompt* supportPrompt = nullptr;
};

} // namespace nimbrel
