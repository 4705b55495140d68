#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "model/MenuBarPresentation.h"

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <chrono>
#include <functional>
#include <memory>

class QMenu;

namespace nimbrel {

class AppearanceModel;
class ConnectionService;
class ImageCache;
class MenuBarPanel;
class ObservedSettings;
class PanelContent;
class ScreenDocks;
class ShellRequests;
class Theme;
class TrayHostPresence;
struct PanelSizingEvent;

// The tray half of the program: the icon with its state, badge and ringing,
// its tooltip and menu, and the panel a click opens beside it. The icon is
// made while a tray host is there, and made again when one comes back.
class MenuBarController : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        ConnectionService& hub;
        ObservedSettings& settings;
        AppearanceModel& appearance;
        ShellRequests& shell;
        TrayHostPresence& trayHosts;
        ScreenDocks* docks = nullptr; // none: docks are found by their strips alone
        // Where the panel anchors without an icon rectangle; the pointer by default.
        std::function<QPoint()> pointer;
    };

    // How long after the start, or after a change of what the panel shows,
    // the closed panel is made and its tabs measured, so that a click only
    // places and shows it.
    static constexpr auto prepareDelay = std::chrono::seconds(1);

    explicit MenuBarController(Collaborators collaborators, QObject* parent = nullptr);
    ~MenuBarController() override;

    // Once: the icon, when a tray is there, and everything that follows it.
    void start();

    bool isPanelOpen() const;
    void openPanel();
    void closePanel();
    // A click on the icon: opens or closes the panel, unless the press that
    // made that click has just closed it.
    void iconClicked();

    QSystemTrayIcon* icon() const { return icon_.get(); }
    QMenu* menu() const { return menu_.get(); }
    MenuBarPanel* panel() const { return panel_; }
    Theme& theme() const { return *theme_; }
    MenuBarPresentation::Label label() const;
    // The tooltip the icon should show now: none while the panel or the menu is up.
    QString wantedToolTip() const;
    int iconsMade() const { return iconsMade_; }

private:
    void makeIcon();
    void refreshIcon();
    void refreshToolTip();
    void rebuildMenu();
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void refit(const PanelSizingEvent& event);
    void placePanel();
    MenuBarPanel& ensurePanel();
    void prepareSoon();

    Collaborators c_;
    std::unique_ptr<Theme> theme_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<QMenu> menu_;
    MenuBarPanel* panel_ = nullptr;
    bool started_ = false;
    bool menuOpen_ = false;
    bool refitQueued_ = false;
    bool refitWanted_ = false; // asked since the panel was last placed
    bool preparing_ = false;
    ClockTimerHandle prepareTimer_;
    QPointF openedAt_; // the pointer as the panel opened
    int iconsMade_ = 0;
    Binding* iconBinding_ = nullptr;
};

} // namespace nimbrel
