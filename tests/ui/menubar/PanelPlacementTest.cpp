/*
 * Checks the geometry that places the panel beside the tray, with plain rectangles and no windows.
 * Each case hands placePanel an icon rectangle or none, a pointer, the screens, the docks and a
 * wanted size, and compares the edge, the frame and the beak offset that come back. The two tests
 * at the end cover a screen narrower than the panel and a list without screens.
 */
#include "ui/menubar/PanelPlacement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nimbrel {
namespace {

// Two screens side by side with different heights, so a result worked out on the wrong one shows
// up in the numbers.
const QRectF screenA(0, 0, 1920, 1080);
const QRectF screenB(1920, 0, 1280, 1024);
const QSizeF panel(400, 500);
constexpr qreal nan = std::numeric_limits<qreal>::quiet_NaN();

struct Case {
    const char* name;
    std::optional<QRectF> icon;
    QPointF pointer;
    QList<QRectF> screens;
    QList<DockWindow> docks;
    QSizeF size;
    ScreenEdge edge;
    QRectF frame;
    // How far the anchor's centre lies from the panel's, along the tray's edge; negative means to
    // the left or above.
    qreal beak;
};

// A dock that says which edge it reserves, unlike bare, whose edge has to be worked out from its
// shape and place.
DockWindow strut(QRect geometry, ScreenEdge edge)
{
    return {geometry, edge};
}
DockWindow bare(QRect geometry)
{
    return {geometry, std::nullopt};
}

// The panel stands 1 pixel off the bar: under a 30 pixel top bar it starts at 31, above a bar at
// 1050 it starts at 1050 - 1 - 500 = 549. An icon centred at 950 puts the left side at 950 - 200 =
// 750. One centred at 1900 would give 1700, which is clamped to 1920 - 400 = 1520, and the beak
// makes up the rest: 1900 - 1720 = 180.
TEST(PanelPlacement, HangsInsideTheTraysEdgeCentredOnTheIconAndClampedToTheArea)
{
    const QList<QRectF> one {screenA};
    const QList<QRectF> two {screenA, screenB};
    const QRect topBar(0, 0, 1920, 30);
    const QRect bottomBar(0, 1050, 1920, 30);
    const QRect leftBar(0, 0, 40, 1080);
    const QRect rightBar(1880, 0, 40, 1080);
    // The pointer counts as a rectangle one pixel wide, hence the halves: 960 has its centre at
    // 960.5 and the left side at 760.5. Where two edges are equally near, the cases expect top or
    // bottom over left or right, as for the icon 10 pixels from both the right and the bottom.
    const Case cases[] = {
        {"tray at the top, icon mid-bar", QRectF(940, 5, 20, 20), {}, one, {strut(topBar, ScreenEdge::top)}, panel,
         ScreenEdge::top, QRectF(750, 31, 400, 500), 0},
        {"tray at the bottom, icon near the right corner", QRectF(1890, 1055, 20, 20), {}, one,
         {strut(bottomBar, ScreenEdge::bottom)}, panel, ScreenEdge::bottom, QRectF(1520, 549, 400, 500), 180},
        {"tray on the left", QRectF(10, 300, 20, 20), {}, one, {strut(leftBar, ScreenEdge::left)}, panel,
         ScreenEdge::left, QRectF(41, 60, 400, 500), 0},
        {"tray on the right, icon in the bottom corner", QRectF(1890, 1060, 20, 20), {}, one,
         {strut(rightBar, ScreenEdge::right)}, panel, ScreenEdge::right, QRectF(1479, 580, 400, 500), 240},
        {"a dock without struts is found by its strip", QRectF(1890, 1055, 20, 20), {}, one, {bare(bottomBar)}, panel,
         ScreenEdge::bottom, QRectF(1520, 549, 400, 500), 180},
        {"no dock: the nearest screen edge", QRectF(1900, 1060, 10, 10), {}, one, {}, panel, ScreenEdge::bottom,
         QRectF(1520, 579, 400, 500), 185},
        {"the second screen, its own bar", QRectF(2000, 5, 20, 20), {}, two,
         {strut(topBar, ScreenEdge::top), strut(QRect(1920, 0, 1280, 28), ScreenEdge::top)}, panel, ScreenEdge::top,
         QRectF(1920, 29, 400, 500), -110},
        {"a panel taller than the area is cut to it", QRectF(940, 5, 20, 20), {}, one,
         {strut(topBar, ScreenEdge::top)}, QSizeF(400, 4000), ScreenEdge::top, QRectF(750, 31, 400, 1049), 0},
        {"no rectangle: the pointer", std::nullopt, QPointF(960, 1070), one, {strut(bottomBar, ScreenEdge::bottom)},
         panel, ScreenEdge::bottom, QRectF(760.5, 549, 400, 500), 0},
        {"a rectangle of NaN: the pointer", QRectF(nan, nan, 20, 20), QPointF(960, 1070), one,
         {strut(bottomBar, ScreenEdge::bottom)}, panel, ScreenEdge::bottom, QRectF(760.5, 549, 400, 500), 0},
        {"a huge rectangle: the pointer", QRectF(-1e12, -1e12, 1e13, 1e13), QPointF(960, 1070), one,
         {strut(bottomBar, ScreenEdge::bottom)}, panel, ScreenEdge::bottom, QRectF(760.5, 549, 400, 500), 0},
        {"a rectangle on no screen: the pointer", QRectF(5000, 5000, 20, 20), QPointF(2500, 3), two,
         {strut(QRect(1920, 0, 1280, 28), ScreenEdge::top)}, panel, ScreenEdge::top, QRectF(2300.5, 29, 400, 500), 0},
        {"the icon on the other screen than the pointer", QRectF(2000, 5, 20, 20), QPointF(10, 1000), two,
         {strut(QRect(1920, 0, 1280, 28), ScreenEdge::top)}, panel, ScreenEdge::top, QRectF(1920, 29, 400, 500),
         -110},
        {"a pointer off every screen is brought onto the nearest", std::nullopt, QPointF(-50, -50), one, {}, panel,
         ScreenEdge::top, QRectF(0, 1, 400, 500), -199.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelPlacement placed = placePanel({c.icon, c.pointer, c.screens, c.docks, c.size});
        EXPECT_EQ(placed.edge, c.edge);
        EXPECT_EQ(placed.frame, c.frame) << placed.frame.x() << "," << placed.frame.y() << " "
                                         << placed.frame.width() << "x" << placed.frame.height();
        EXPECT_DOUBLE_EQ(placed.beakOffset, c.beak);
    }
}

TEST(PanelPlacement, ANarrowScreenStartsThePanelAtItsEdge)
{
    // Here the clamp has no room: the rightmost start would be 320 - 400 = -80, left of the
    // screen. The left edge has to win, and the width must shrink to fit.
    const PanelPlacement placed =
        placePanel({QRectF(300, 0, 20, 20), {}, {QRectF(0, 0, 320, 480)}, {}, QSizeF(400, 300)});
    EXPECT_EQ(placed.frame.left(), 0);
    EXPECT_LE(placed.frame.width(), 320);
}

TEST(PanelPlacement, NoScreenLeavesThePanelAtTheAnchor)
{
    // With no screens there is nothing to clamp to; the index is -1 and the position must still be
    // a finite number.
    const PanelPlacement placed = placePanel({std::nullopt, QPointF(10, 10), {}, {}, panel});
    EXPECT_EQ(placed.screen, -1);
    EXPECT_TRUE(std::isfinite(placed.frame.x()));
}

} // namespace
} // namespace nimbrel
