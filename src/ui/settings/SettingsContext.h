#pragma once

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class ObservedSettings;
class ShellRequests;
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
};

} // namespace nimbrel
