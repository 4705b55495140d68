#include "ui/kit/BeakShape.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/MainWindowBounds.h"
#include "ui/kit/TextLabel.h"
#include "support/ThemeFixture.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <limits>

using nimbrel::BeakShape;

TEST(BeakShape, KeepsTheTipClearOfTheRoundedCornersOnEveryEdge)
{
    struct Case {
        qreal length, offset, expectedShift;
    };
    const Case cases[] = {{300, 0, 0}, {300, 200, 123}, {300, -200, -123}, {300, 50, 50}, {50, 40, 0}, {54, -9, 0}};
    for (BeakShape::Edge edge : {BeakShape::Edge::top, BeakShape::Edge::bottom, BeakShape::Edge::left,
                                 BeakShape::Edge::right}) {
        for (const Case& c : cases) {
            BeakShape shape {.tipOffset = c.offset, .edge = edge};
            const bool across = edge == BeakShape::Edge::top || edge == BeakShape::Edge::bottom;
            const QRectF rect(0, 0, across ? c.length : 200, across ? 200 : c.length);
            const QPointF tip = shape.tip(rect);
            EXPECT_DOUBLE_EQ(across ? tip.x() : tip.y(), c.length / 2 + c.expectedShift);
            // The apex touches the rectangle's edge; the body starts 10 points in.
            const QPointF inward = across ? QPointF(0, edge == BeakShape::Edge::top ? 1 : -1)
                                          : QPointF(edge == BeakShape::Edge::left ? 1 : -1, 0);
            EXPECT_TRUE(shape.path(rect).contains(tip + inward));
            const QRectF body = shape.body(rect);
            const qreal depth = across ? std::abs(body.top() - rect.top()) + std::abs(body.bottom() - rect.bottom())
                                       : std::abs(body.left() - rect.left()) + std::abs(body.right() - rect.right());
            EXPECT_DOUBLE_EQ(depth, 10);
        }
    }
    const BeakShape top {};
    const QPainterPath path = top.path(QRectF(0, 0, 300, 200));
    EXPECT_TRUE(path.contains(QPointF(150, 0.5)));
    EXPECT_TRUE(path.contains(QPointF(141, 9.5)));
    EXPECT_FALSE(path.contains(QPointF(139.5, 9.5))) << "beside the beak, above the body";
    EXPECT_TRUE(path.contains(QPointF(139.5, 10.5))) << "the base runs 1 point into the body: no seam";
}

TEST(MainWindowBounds, AcceptsOnlyPositiveHeightsThatMoveByMoreThanHalfAPoint)
{
    struct Case {
        double measured;
        double expectedBand;
        int expectedCalls;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{28, 28, 1}, {32.3, 32, 0}, {32.5, 32, 0}, {32.6, 32.6, 1}, {0, 32, 0}, {-4, 32, 0},
                          {nan, 32, 0}};
    for (const Case& c : cases) {
        nimbrel::MainWindowBand band;
        int calls = 0;
        band.minimumSizeHook = [&] { ++calls; };
        nimbrel::MainWindowBounds bounds(band);
        bounds.observe(c.measured);
        EXPECT_EQ(bounds.band(), c.expectedBand) << c.measured;
        EXPECT_EQ(band.height, c.expectedBand);
        EXPECT_EQ(calls, c.expectedCalls);
    }

    nimbrel::MainWindowBand band; // no hook yet: the value still moves
    nimbrel::MainWindowBounds(band).observe(28);
    EXPECT_EQ(band.minimumContentSize(), QSize(658, 418));
    EXPECT_EQ(nimbrel::MainWindowBounds(band).band(), 28) << "a later window starts from the last height";
}

TEST(MainWindowBounds, FollowsTheBandWidgetAndKeepsTheContentsMinimum)
{
    nimbrel::MainWindowBand band;
    int calls = 0;
    band.minimumSizeHook = [&] { ++calls; };
    nimbrel::MainWindowBounds bounds(band);
    QWidget window;
    auto* strip = new QWidget(&window);
    auto* content = new QWidget(&window);
    bounds.attach(content, strip);
    strip->resize(800, 32);
    window.show();
    strip->resize(800, 40);
    EXPECT_EQ(band.height, 40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(content->minimumSize(), QSize(658, 390));
}

TEST(ConsolePane, GivesItsPanelATenPointInsetAndNeverANegativeSize)
{
    nimbrel::testing::ThemeFixture fixture;
    auto* header = new nimbrel::ConsolePaneHeader(fixture.theme, QStringLiteral("%1 &Files"));
    nimbrel::ConsolePane pane(fixture.theme, header, new QWidget);
    pane.resize(400, 300);
    EXPECT_EQ(pane.panelRect(), QRect(10, 10, 380, 280));
    pane.resize(15, 8);
    EXPECT_EQ(pane.panelRect().size(), QSize(0, 0));
    EXPECT_EQ(header->titleLabel()->text(), u"%1 &Files") << "shown verbatim";
    EXPECT_EQ(header->titleLabel()->textFormat(), Qt::PlainText);
}
