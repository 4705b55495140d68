/*
 * Turns plain numbers into the panel's frame, edge and beak, touching no window and keeping no
 * state between calls. placePanel first asks panelAnchor what to hang from, then finds the screen
 * nearest that anchor's centre. The edge comes from a dock under the centre, or else from the
 * closest side of the screen. The docks are then cut off the screen, and the frame is sized,
 * pushed against its edge and centred within what remains. The beak is worked out last, since it
 * makes up for however far the frame was shifted off the anchor.
 */
#include "ui/menubar/PanelPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbrel {

namespace {

// No tray icon is larger than this; a rectangle beyond it is not one.
constexpr qreal largestIcon = 512;
// A strip of this thickness or less along a screen edge is a dock there.
constexpr qreal thickestStrip = 80;

// The size tests in panelAnchor would let a NaN or infinite position through, so all four numbers
// are checked.
bool finite(const QRectF& rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width())
        && std::isfinite(rect.height());
}

// Each axis counts only how far the point lies outside, so a point within gives 0. For a rectangle
// from 0 to 100, x = 130 gives max(-130, 0, 30) = 30.
qreal distanceSquared(const QPointF& point, const QRectF& rect)
{
    const qreal dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

// Equal distances go to the earlier screen, as only a strictly smaller one replaces the best. An
// empty list gives -1, which callers must test before indexing.
int screenNearest(const QList<QRectF>& screens, const QPointF& point)
{
    int best = -1;
    qreal bestDistance = std::numeric_limits<qreal>::infinity();
    for (int i = 0; i < screens.size(); ++i) {
        const qreal distance = distanceSquared(point, screens[i]);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Stops one unit short of the right and bottom, so a 1 by 1 rectangle at the result still lies on
// the screen: x = 2000 on a screen from 0 to 1920 becomes 1919. The inner max keeps clamp's bounds
// in order for a side under one unit.
QPointF clampedInto(const QPointF& point, const QRectF& rect)
{
    return {std::clamp(point.x(), rect.left(), std::max(rect.left(), rect.right() - 1)),
            std::clamp(point.y(), rect.top(), std::max(rect.top(), rect.bottom() - 1))};
}

// The screen edge a strip along it touches and spans (the dock test for a
// dock that reserves nothing).
std::optional<ScreenEdge> stripEdge(const QRectF& dock, const QRectF& screen)
{
    const auto near = [](qreal a, qreal b) { return std::abs(a - b) <= 1; };
    const bool spansWidth = near(dock.left(), screen.left()) && near(dock.width(), screen.width());
    const bool spansHeight = near(dock.top(), screen.top()) && near(dock.height(), screen.height());
    // On a 1920 by 1080 screen, a dock 1920 by 40 at y = 1040 spans the width and ends at 1080, so
    // it is a bottom strip.
    if (spansWidth && dock.height() > 0 && dock.height() < thickestStrip) {
        if (near(dock.top(), screen.top()))
            return ScreenEdge::top;
        if (near(dock.bottom(), screen.bottom()))
            return ScreenEdge::bottom;
    }
    if (spansHeight && dock.width() > 0 && dock.width() < thickestStrip) {
        if (near(dock.left(), screen.left()))
            return ScreenEdge::left;
        if (near(dock.right(), screen.right()))
            return ScreenEdge::right;
    }
    // A dock that spans no side has no edge: it neither steers the panel nor shrinks the area.
    return std::nullopt;
}

std::optional<ScreenEdge> dockEdge(const DockWindow& dock, const QRectF& screen)
{
    return dock.strutEdge ? dock.strutEdge : stripEdge(QRectF(dock.geometry), screen);
}

ScreenEdge nearestEdge(const QPointF& point, const QRectF& screen)
{
    const std::pair<qreal, ScreenEdge> distances[] = {
        {point.y() - screen.top(), ScreenEdge::top},
        {screen.bottom() - point.y(), ScreenEdge::bottom},
        {point.x() - screen.left(), ScreenEdge::left},
        {screen.right() - point.x(), ScreenEdge::right},
    };
    // On a tie the first entry wins, so (10, 10) on a screen at the origin gives top, not left.
    return std::min_element(std::begin(distances), std::end(distances),
                            [](const auto& a, const auto& b) { return a.first < b.first; })
        ->second;
}

// The screen less the docks on it, each cut off at its own edge.
QRectF areaOf(const QRectF& screen, const QList<DockWindow>& docks)
{
    QRectF area = screen;
    for (const DockWindow& dock : docks) {
        // Only the part on this screen counts, so a dock on another one is skipped.
        const QRectF on = QRectF(dock.geometry).intersected(screen);
        if (on.isEmpty())
            continue;
        const auto edge = dockEdge(dock, screen);
        if (!edge)
            continue;
        // Docks sharing an edge don't add up, the deepest wins: 30 and 48 at the top start the
        // area at 48.
        switch (*edge) {
        case ScreenEdge::top: area.setTop(std::max(area.top(), on.bottom())); break;
        case ScreenEdge::bottom: area.setBottom(std::min(area.bottom(), on.top())); break;
        case ScreenEdge::left: area.setLeft(std::max(area.left(), on.right())); break;
        case ScreenEdge::right: area.setRight(std::min(area.right(), on.left())); break;
        }
    }
    // Docks that leave nothing are not believed.
    return area.width() < 1 || area.height() < 1 ? screen : area;
}

// The start of a side `length` long centred on `centre`, kept within [low, high].
qreal centredWithin(qreal centre, qreal length, qreal low, qreal high)
{
    // Without this, clamp would get a lower bound above its upper one, which is undefined.
    if (high - length < low)
        return low;
    // A side of 300 centred on 1900 within 0 to 1920 would start at 1750 and is pulled back to
    // 1620.
    return std::clamp(centre - length / 2, low, high - length);
}

} // namespace

QRectF panelAnchor(const PanelPlacementInput& input)
{
    if (input.iconRect) {
        const QRectF icon = *input.iconRect;
        if (finite(icon) && icon.width() > 0 && icon.height() > 0 && icon.width() <= largestIcon
            && icon.height() <= largestIcon) {
            // The first overlapping screen in list order is taken, and the anchor is only the part
            // of the icon on it.
            for (const QRectF& screen : input.screens) {
                const QRectF on = icon.intersected(screen);
                if (!on.isEmpty())
                    return on;
            }
        }
    }
    QPointF pointer = input.pointer;
    // The distance and clamp below need real numbers, so a broken pointer becomes the origin.
    if (!std::isfinite(pointer.x()) || !std::isfinite(pointer.y()))
        pointer = {};
    const int screen = screenNearest(input.screens, pointer);
    if (screen >= 0)
        pointer = clampedInto(pointer, input.screens[screen]);
    return QRectF(pointer, QSizeF(1, 1));
}

PanelPlacement placePanel(const PanelPlacementInput& input)
{
    PanelPlacement placement;
    const QRectF anchor = panelAnchor(input);
    const QPointF centre = anchor.center();
    placement.screen = screenNearest(input.screens, centre);
    // With no screens there is nothing to clamp to: the panel keeps its wanted size at the anchor,
    // and the area stays empty.
    if (placement.screen < 0) {
        placement.frame = QRectF(anchor.topLeft(), input.panel);
        return placement;
    }
    const QRectF screen = input.screens[placement.screen];
    std::optional<ScreenEdge> edge;
    for (const DockWindow& dock : input.docks) {
        // A dock under the anchor outranks a closer screen side. One without a readable edge lets
        // the search go on.
        if (QRectF(dock.geometry).contains(centre)) {
            edge = dockEdge(dock, screen);
            if (edge)
                break;
        }
    }
    placement.edge = edge.value_or(nearestEdge(centre, screen));
    const QRectF area = areaOf(screen, input.docks);
    placement.area = area;

    // True for the bottom as well: the panel then slides along x, and the one-unit gap comes off
    // its height instead of its width.
    const bool acrossTop = placement.edge == ScreenEdge::top || placement.edge == ScreenEdge::bottom;
    // The panel never outgrows the area; its feed scrolls instead.
    const qreal width = std::min(std::max(input.panel.width(), 1.0), acrossTop ? area.width() : area.width() - 1);
    const qreal height = std::min(std::max(input.panel.height(), 1.0), acrossTop ? area.height() - 1 : area.height());
    qreal x = 0;
    qreal y = 0;
    switch (placement.edge) {
    case ScreenEdge::top: y = area.top() + 1; break;
    case ScreenEdge::bottom: y = area.bottom() - 1 - height; break;
    case ScreenEdge::left: x = area.left() + 1; break;
    case ScreenEdge::right: x = area.right() - 1 - width; break;
    }
    if (acrossTop)
        x = centredWithin(centre.x(), width, area.left(), area.right());
    else
        y = centredWithin(centre.y(), height, area.top(), area.bottom());
    placement.frame = QRectF(x, y, width, height);

    // Continuing the 300 wide panel at 1620: its centre is 1770, so an icon at 1900 puts the beak
    // at 130, within the half side of 150.
    const qreal offset = acrossTop ? centre.x() - placement.frame.center().x() : centre.y() - placement.frame.center().y();
    const qreal half = (acrossTop ? width : height) / 2;
    placement.beakOffset = std::abs(offset) > half ? 0 : offset;
    return placement;
}

} // namespace nimbrel
