/*
 * Checks the geometry and the painted pixels of window and panel parts by building real widgets
 * and reading back what they report or draw. The geometry tests compare points, rectangles and
 * sizes with worked numbers; the drawing tests grab widgets into images and compare single pixels,
 * colour differences or a whole reference picture. Loops over appearance or gradient build a new
 * theme fixture on each pass, so that one state does not start from the settings of another. The
 * tests that show a window before grabbing it first wait until it is exposed, and run pending
 * events so that changes have reached the widgets.
 */
#include "ui/kit/BeakShape.h"
#include "ui/kit/Compositor.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/ConsolePanel.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/MainWindowBounds.h"
#include "ui/kit/PanelSurface.h"
#include "ui/kit/TextLabel.h"
#include "support/Pixels.h"
#include "support/ScreenSelectionOwner.h"
#include "support/ThemeFixture.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>

using nimbrel::BeakShape;

TEST(BeakShape, KeepsTheTipClearOfTheRoundedCornersOnEveryEdge)
{
    struct Case {
        qreal length, offset, expectedShift;
    };
    // The shift is limited to half the length less 27. For 300 that is 150 - 27 = 123, so an
    // offset of 200 stops at 123 while 50 passes unchanged. For 54 the range is 27 - 27 = 0, and
    // for 50 it would be negative, so the tip stays in the middle.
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
            // Where beak and body overlap the two are wound alike: no hole.
            EXPECT_TRUE(shape.path(rect).contains(tip + inward * 10.5));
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
    // Each case starts from a height of 32. 32.5 moves it by exactly 0.5 and is turned down, 32.6
    // moves it by 0.6 and is taken. 0 and -4 are far enough away but not positive, and NaN fails
    // every ordered comparison, so the band stays at 32.
    const Case cases[] = {{28, 28, 1}, {32.3, 32, 0}, {32.5, 32, 0}, {32.6, 32.6, 1}, {0, 32, 0}, {-4, 32, 0},
                          {nan, 32, 0}};
    for (const Case& c : cases) {
        // An accepted height stays in the band, so each case needs a band of its own.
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
    // The bounds object is a temporary; the height outlives it in the band. The minimum of 418
    // checked next is these 28 on top of 390, the content height the following test expects.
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
    // The strip is still hidden, so its resize event is held back until the window is shown. The
    // 32 it then brings equals the starting height, so the hook is not called for it.
    strip->resize(800, 32);
    window.show();
    // On a visible widget the resize event is delivered within resize(), so the results can be
    // checked without running the event loop.
    strip->resize(800, 40);
    EXPECT_EQ(band.height, 40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(content->minimumSize(), QSize(658, 390));
}

TEST(ConsolePane, GivesItsPanelATenPointInsetAndNeverANegativeSize)
{
    nimbrel::testing::ThemeFixture fixture;
    // The "%1" and the "&" would be altered if the title went through argument substitution or was
    // read as a mnemonic.
    auto* header = new nimbrel::ConsolePaneHeader(fixture.theme, QStringLiteral("%1 &Files"));
    nimbrel::ConsolePane pane(fixture.theme, header, new QWidget);
    pane.resize(400, 300);
    EXPECT_EQ(pane.panelRect(), QRect(10, 10, 380, 280));
    // With 10 taken off each side, 15 by 8 would leave -5 by -12; both are held at 0.
    pane.resize(15, 8);
    EXPECT_EQ(pane.panelRect().size(), QSize(0, 0));
    EXPECT_EQ(header->titleLabel()->text(), u"%1 &Files") << "shown verbatim";
    EXPECT_EQ(header->titleLabel()->textFormat(), Qt::PlainText);
}

TEST(ConsolePane, CutsItsContentAtTheRoundedEdgeOverAGradientToo)
{
    // Content that paints every pixel it is given.
    class Solid : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
    };
    for (bool gradient : {false, true}) {
        nimbrel::testing::ThemeFixture fixture;
        fixture.theme.setGradientActive(gradient);
        nimbrel::ConsolePane pane(fixture.theme, new nimbrel::ConsolePaneHeader(fixture.theme, QStringLiteral("Files")),
                                  new Solid);
        pane.resize(300, 200);
        pane.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
        QCoreApplication::processEvents();
        const QImage image = pane.grab().toImage();
        const QRect panel = pane.panelRect();
        EXPECT_EQ(image.pixelColor(panel.center()), QColor(Qt::red));
        // In a pane of 300 by 200 the panel runs from 10,10 to 289,189, so the samples are 11,188
        // and 288,188: inside the panel's rectangle but outside its rounded corners, where square
        // content would show red.
        EXPECT_NE(image.pixelColor(panel.left() + 1, panel.bottom() - 1), QColor(Qt::red)) << gradient;
        EXPECT_NE(image.pixelColor(panel.right() - 1, panel.bottom() - 1), QColor(Qt::red)) << gradient;
    }
}

TEST(Compositor, CountsOnlyWhileAManagerOwnsTheScreensCompositingSelection)
{
    EXPECT_FALSE(nimbrel::compositorActive()) << "a bare Xvfb runs no compositing manager";

    {
        nimbrel::testing::ScreenSelectionOwner manager("_NET_WM_CM_S");
        // If the selection could not be claimed, the next check would say nothing about
        // compositorActive(), so the test stops here.
        ASSERT_TRUE(manager.owns());
        EXPECT_TRUE(nimbrel::compositorActive()) << "Xvfb offers a 32-bit visual, so only the owner was missing";
    } // the manager quits; its selection goes with it
    // The loss of the selection may take a moment to show, so the answer is polled for up to 10
    // seconds instead of being read once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !nimbrel::compositorActive(); }, 10000));
}

TEST(Surfaces, FollowTheGradientSettingAndTheAccent)
{
    using namespace nimbrel;
    namespace keys = appearance_keys;
    for (bool dark : {false, true}) {
        nimbrel::testing::ThemeFixture fixture(dark);
        // Pure blue has no red in it, so on neutral ground blue minus red measures how much of the
        // accent a pixel holds.
        fixture.appearance.chooseCustomHex(QStringLiteral("#0000FF"));
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette white = window.palette();
        // The wash fades to clear, so the colour beneath it must be known: over white, its clear
        // end has to read as exactly white.
        white.setColor(QPalette::Window, Qt::white);
        window.setPalette(white);
        window.resize(400, 400);
        auto* background = new AccentBackground(fixture.theme, &window);
        background->setGeometry(0, 0, 200, 150);
        auto* wash = new PanelWash(fixture.theme, &window);
        wash->setGeometry(200, 0, 200, 150);
        auto* plainCard = new GlassCard(fixture.theme, new QWidget, 12);
        auto* tintedCard = new GlassCard(fixture.theme, new QWidget, 12, QColor(Qt::red));
        // setParent() hides a widget, so the cards must join the window before show() in order to
        // appear with it.
        for (GlassCard* card : {plainCard, tintedCard})
            card->setParent(&window);
        plainCard->setGeometry(0, 160, 120, 80);
        tintedCard->setGeometry(130, 160, 120, 80);
        auto* surface = new PanelSurface(fixture.theme, new QWidget, false, &window);
        surface->setGeometry(0, 250, 200, 150);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Events run first so that pending setting changes are in the picture. The whole window is
        // grabbed, not the widget alone, so see-through parts are read over what lies beneath
        // them.
        const auto at = [&](QWidget* widget, QPointF point) {
            QCoreApplication::processEvents();
            return window.grab().toImage().pixelColor(widget->mapTo(&window, point.toPoint()));
        };
        const auto border = [](GlassCard* card) {
            return QPointF(card->cardRect().left(), card->cardRect().center().y());
        };

        // Gradient off: the flat window colour whatever the accent, no wash, the text background layer.
        EXPECT_LE(nimbrel::testing::colourDistance(at(background, {100, 75}),
                                                   dark ? greyOf(0.11) : QColor::fromRgbF(0.965f, 0.965f, 0.97f)),
                  1);
        EXPECT_FALSE(wash->draws());
        const QColor plainSurface = at(surface, surface->shape().body(surface->shapeRect()).center());
        EXPECT_LT(std::abs(plainSurface.blue() - plainSurface.red()), 6) << "no accent under the text background";
        // Both borders are sampled with the gradient off and compared again after gradient and
        // accent have changed, so the tinted card must hold its colour through both changes.
        const QColor plainBorder = at(plainCard, border(plainCard));
        const QColor tintedBorder = at(tintedCard, border(tintedCard));

        fixture.settings.setFlag(keys::gradientEnabled(), true);
        fixture.settings.setNumber(keys::gradientIntensity(), 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(wash->draws()) << "an intensity of 0 draws no wash";
        fixture.settings.setNumber(keys::gradientIntensity(), 1);
        QCoreApplication::processEvents();
        EXPECT_TRUE(wash->draws());
        EXPECT_EQ(wash->height(), 150);
        const QColor washTop = at(wash, {100, 0});
        EXPECT_GT(washTop.blue() - washTop.red(), 10) << "the accent at 12 % along the top";
        // At 12 % blue over white, red falls to 0.88 * 255 = 224.4 while blue stays at 255, a
        // difference of 30.6. The bound allows a tenth more, 33.66.
        EXPECT_LE(washTop.blue() - washTop.red(), 0.12 * 255 * 1.1);
        EXPECT_EQ(at(wash, {100, 149}), QColor(Qt::white)) << "fading to clear at the bottom";
        const QColor glow = at(background, {16, 3});
        EXPECT_GT(glow.blue() - glow.red(), 20) << "the backdrop is tinted toward the accent";
        const QColor gradientSurface = at(surface, surface->shape().body(surface->shapeRect()).center());
        EXPECT_GT(gradientSurface.blue() - gradientSurface.red(), 6) << "the gradient shows through the material";

        // A card without a tint follows the accent; a tinted one does not.
        fixture.appearance.chooseMode(AppearanceAccentMode::neutral);
        QCoreApplication::processEvents();
        EXPECT_NE(at(plainCard, border(plainCard)), plainBorder);
        EXPECT_EQ(at(tintedCard, border(tintedCard)), tintedBorder);
    }
}

TEST(Surfaces, AnOpaquePanelFilledInsideItsFramePaintsTheOutlineAsOneDrawingWould)
{
    using namespace nimbrel;
    for (bool dark : {false, true}) {
        nimbrel::testing::ThemeFixture fixture(dark);
        for (BeakShape::Edge edge : {BeakShape::Edge::top, BeakShape::Edge::bottom, BeakShape::Edge::left,
                                     BeakShape::Edge::right}) {
            PanelSurface surface(fixture.theme, new QWidget, false);
            surface.resize(260, 220);
            surface.setBeak(edge, 30);
            const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);

            // The outline drawn whole: the text background over the material.
            QImage whole(surface.size(), QImage::Format_RGB32);
            // The antialiased outline blends with what lies under it, so the reference starts from
            // the surface's own background colour.
            whole.fill(surface.palette().color(surface.backgroundRole()));
            QPainter painter(&whole);
            painter.setRenderHint(QPainter::Antialiasing);
            const QPainterPath path = surface.shape().path(surface.shapeRect());
            // The clip must be set before the fills, as it also softens their edges. The order of
            // the fills counts too: the last layer, at 0.85, covers the material but lets 15 % of
            // it through.
            painter.setClipPath(path);
            painter.fillRect(surface.shapeRect(), textBackground(dark));
            painter.fillPath(path, materialColour(dark));
            QColor layer = textBackground(dark);
            layer.setAlphaF(0.85f);
            painter.fillPath(path, layer);
            painter.end();

            int compared = 0;
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    if (!surface.mask().contains(QPoint(x, y)))
                        continue; // cut away on screen
                    ++compared;
                    ASSERT_EQ(shown.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y << " dark " << dark
                                                                    << " edge " << int(edge);
                }
            }
            // Without a floor, an empty mask would compare nothing and pass. 200 * 160 asks for
            // 32000 of the 57200 pixels in a surface of 260 by 220.
            EXPECT_GT(compared, 200 * 160);
        }
    }
}
