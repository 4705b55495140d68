#pragma once

#include "model/AppSection.h"
#include "ui/common/Pickers.h"
#include "ui/kit/MainWindowBounds.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class ImageCache;
class ObservedSettings;
class RootState;
class RootView;
class SectionCommands;
class ShellRequests;
class SupportMailPrompt;
class Theme;
class Worker;

// The window with the sidebar, the selected section's pane and the status
// rail. The app makes one and keeps it; closing hides it.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    struct Collaborators {
        ConnectionService& hub;
        ShellRequests& shell;
        ObservedSettings& settings;
        AppearanceModel& appearance;
        // The choosers of files and places to save; the desktop's dialogs when none.
        std::optional<Pickers> pickers = std::nullopt;
        // Takes the mailto links of the window's views; none: they go to the desktop.
        SupportMailPrompt* supportPrompt = nullptr;
    };

    explicit MainWindow(Collaborators collaborators, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Selects the section at once, shown or not.
    void showSection(AppSection section);
    // A URL another program handed us (sms:, smsto:, tel:, telprompt:, a share),
    // as the raw text it arrived in.
    void openIncomingUrl(const QString& rawUrl);

    RootView* rootView() const { return root_; }
    SectionCommands* commands() const { return commands_; }
    QWidget* menuButton() const { return menuButton_; }
    Theme& theme() const { return *theme_; }
    ImageCache& images() const { return *images_; }

private:
    Collaborators collaborators_;
    std::unique_ptr<Theme> theme_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<Worker> worker_;
    std::unique_ptr<RootState> state_;
    MainWindowBand band_;
    MainWindowBounds bounds_ {band_};
    QWidget* menuButton_ = nullptr;
    RootView* root_ = nullptr;
    SectionCommands* commands_ = nullptr;
};

} // namespace nimbrel
