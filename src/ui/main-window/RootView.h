#pragma once

#include "hub/HubSignals.h"
#include "model/MediaAction.h"
#include "ui/common/PaneContext.h"
#include "ui/main-window/RootState.h"
#include "ui/kit/SheetLayer.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace nimbrel {

class FolderPrompt;
class ImageCache;
class Sidebar;
class StatusRail;
class Theme;
class Toasts;
class Worker;

// The main window's content: the sidebar, the selected section's pane and
// the status rail side by side, with the toasts, the New Message sheet and
// the received-files question over them, and the reactions to the hub.
class NoTrayNotice;

// Dismissed, the no-tray strip stays away until a tray has come and gone again.
inline const QString noTrayNoticeDismissedKey = QStringLiteral("menuBarIconOffNoticeDismissed");

class RootView : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Theme& theme;
        ImageCache& images;
        Worker& worker;
        Pickers pickers;
        QWidget* band; // the strip above the sidebar that holds the menu button
        // The window's rule for the links its views open.
        std::function<bool(const QUrl&)> openLink;
    };

    RootView(RootState& state, Parts parts, QWidget* parent = nullptr);
    ~RootView() override;

    RootState& state() const { return state_; }
    Sidebar* sidebar() const { return sidebar_; }
    StatusRail* rail() const { return rail_; }
    QWidget* pane() const { return pane_; }
    // The strip that says the tray icon is missing; null until first shown.
    NoTrayNotice* noTrayNotice() const { return noTrayNotice_; }
    Toasts& toasts() const { return *toasts_; }
    SheetLayer* sheet() const { return sheet_; }
    FolderPrompt& folderPrompt() const { return *folderPrompt_; }
    // The choosers panes are handed, read at each use (tests answer them).
    Pickers& pickers() { return pickers_; }

    void ringPhone();
    void sendMediaControl(MediaAction action);
    void sendFiles();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The focus chain in the window's order: the sidebar, the pane, the rail.
    void followScreen();
    // The keyboard to the pane's first control.
    // Opened from the keyboard, a section takes the keyboard once its pane is there:
    // a section's new pane is shown a turn after it is made.
    void enterPaneWhenShown();
    void enterPane();
    bool isOnScreen() const;
    bool noTrayNoticeShown() const;
    QWidget* makePane(AppSection section, bool hasDevice);
    void showSheet();
    void shareOutcome(const ShareOutcomeSignal& signal);
    void watchHub();

    RootState& state_;
    Theme& theme_;
    ImageCache& images_;
    Worker& worker_;
    Pickers pickers_;
    MessagesPlace messagesPlace_;
    std::function<bool(const QUrl&)> openLink_;
    Sidebar* sidebar_;
    StatusRail* rail_;
    QWidget* pane_ = nullptr;
    NoTrayNotice* noTrayNotice_ = nullptr;
    std::unique_ptr<Toasts> toasts_;
    std::unique_ptr<FolderPrompt> folderPrompt_;
    QPointer<SheetLayer> sheet_;
    enum class SheetKind { none, compose, folder };
    SheetKind sheetKind_ = SheetKind::none;
    bool discoverDemoOnShow_ = false;
    bool enterPaneOnShow_ = false;
};

} // namespace nimbrel
