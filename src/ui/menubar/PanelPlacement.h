#pragma once

#include "platform/ScreenDocks.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace nimbrel {

// Where the tray panel opens, from plain values: it hangs 1 point inside the
// edge of the dock that holds the tray icon (or the screen edge nearest it),
// centred on the icon and kept on the screen clear of its docks, with the
// beak at the icon. All in the desktop's logical coordinates.
struct PanelPlacementInput {
    // The icon's rectangle as the tray host gives it: outside input, which may
    // be empty, not a number, huge or on no screen.
    std::optional<QRectF> iconRect;
    QPointF pointer;
    QList<QRectF> screens;
    QList<DockWindow> docks;
    QSizeF panel;
};

struct PanelPlacement {
    QRectF frame;   // at most the area's height, when the panel wants more
    ScreenEdge edge = ScreenEdge::top;
    qreal beakOffset = 0; // the anchor from the frame's centre along the edge; 0 beyond half the side
    QRectF area;    // the screen less its docks
    int screen = -1; // index into `screens`; -1 when there are none
};

PanelPlacement placePanel(const PanelPlacementInput& input);

// The rectangle the panel hangs from: the icon's when it is sane and on a
// screen, else the pointer's point (kept on the nearest screen).
QRectF panelAnchor(const PanelPlacementInput& input);

} // namespace nimbrel
