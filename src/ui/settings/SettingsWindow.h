#pragma once

#include "ui/common/Pickers.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsTab.h"

#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

namespace nimbrel {

class SettingsDetail;
class SettingsSidebar;
class Worker;

// The one settings window: the sidebar of tabs, a line, and the selected
// tab's page, at a fixed 775 by 460. Closing hides it; Escape and Ctrl+W close it.
class SettingsWindow : public QWidget {
    Q_OBJECT
public:
    struct Collaborators {
        ConnectionService& hub;
        ShellRequests& shell;
        ObservedSettings& settings;
        AppearanceModel& appearance;
        SystemAppearance& system;
        // The choosers of folders; the desktop's dialogs when none.
        std::optional<Pickers> pickers = std::nullopt;
        // Takes the mailto links and the About page's buttons.
        SupportMailPrompt* supportPrompt = nullptr;
        // Null: the Updates and Keyboard Shortcut sections are left out.
        DirectUpdater* updater = nullptr;
        OpenShortcutController* openShortcut = nullptr;
        KeymapSource* keymap = nullptr;
    };
    static constexpr int sidebarWidth = 214;
    static constexpr int detailWidth = 560;
    static constexpr int windowHeight = 460;

    explicit SettingsWindow(Collaborators collaborators, QWidget* parent = nullptr);
    ~SettingsWindow() override;

    void select(SettingsTab tab);
    // The rule for every link the pages open.
    bool openLink(const QUrl& url);
    SettingsTab selection() const { return selection_; }
    Theme& theme() const { return *theme_; }
    SettingsSidebar* sidebar() const { return sidebar_; }
    SettingsDetail* detail() const { return detail_; }

private:
    QWidget* makePage(SettingsTab tab);
    Worker& worker();

    Collaborators collaborators_;
    std::unique_ptr<Theme> theme_;
    std::unique_ptr<Worker> worker_;
    Pickers pickers_;
    SettingsTab selection_ = SettingsTab::appearance;
    SettingsSidebar* sidebar_ = nullptr;
    SettingsDetail* detail_ = nullptr;
};

} // namespace nimbrel
