#pragma once

#include "platform/ScreenDocks.h"
#include "ui/kit/BeakShape.h"
#include "ui/menubar/PanelPlacement.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace nimbrel {

class Clock;
class PanelContent;
class PanelSurface;
class Theme;

// The tray panel's window: one frameless popup above every other window and
// every workspace. Its grab closes it on a press outside and gives it the
// keyboard; Escape closes it too, unless Ctrl, Alt or Super is held or an
// input method is composing in its field; and so does another of our windows
// coming to the front once it has been open for half a second.
class MenuBarPanel : public QWidget {
    Q_OBJECT
public:
    MenuBarPanel(Theme& theme, Clock& clock, PanelContent* content, bool translucent);
    ~MenuBarPanel() override;

    PanelContent* content() const { return content_; }
    PanelSurface* surface() const { return surface_; }

    // Fits the content into the area the placement leaves and moves there.
    void place(const PanelPlacementInput& where);
    const PanelPlacement& placement() const { return placement_; }

    std::chrono::nanoseconds openedAt() const { return openedAt_; }

    // The room around the content for the beak on `edge` and the shadow.
    static QMargins surfaceMargins(ScreenEdge edge);

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool escapeCloses(const QKeyEvent& event) const;

    Clock& clock_;
    PanelContent* content_;
    PanelSurface* surface_;
    PanelPlacement placement_;
    bool pressedOutside_ = false; // its button still down
    std::chrono::nanoseconds openedAt_ {};
    int heldHeight_ = 0; // the tallest tab's height, held while open on a bottom or side tray
    QMetaObject::Connection focusWatch_;
};

} // namespace nimbrel
