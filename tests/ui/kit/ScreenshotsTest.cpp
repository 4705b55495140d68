// Pictures a person can look at, in the build folder, for every scheme and
// three accents, each checked against the design's sizes, insets and radii.
#include "model/CallEvent.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/PanelSurface.h"
#include "ui/kit/TextLabel.h"
#include "support/ActiveWindow.h"
#include "support/Pixels.h"
#include "support/ThemeFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>

using namespace nimbrel;

namespace {
// Gives the path of a PNG in the build folder. An existing folder counts as success for mkpath, so
// asking for it on each call does no harm; a folder that could not be made shows up when the
// caller's save fails.
QString screenshotPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

// `name` goes into the picture's file name, while `mode` and `hex` are written to the settings as
// they stand. The hex value is empty for the two modes that bring no colour of their own.
struct Accent {
    const char* name;
    const char* mode;
    const char* hex;
};
const Accent accents[] = {{"neutral", "neutral", ""}, {"system", "system", ""}, {"blue", "custom", "#0A84FF"}};

// One scheme and accent, with the desktop's accent orange.
struct Look {
    // The widgets of a test use this fixture's theme, so a Look has to be declared before them and
    // outlive them.
    nimbrel::testing::ThemeFixture fixture;
    QString suffix;

    Look(bool dark, const Accent& accent)
        : fixture(dark)
        , suffix(QString::fromLatin1(accent.name) + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")))
    {
        // Set for each accent, not just for the system one, so that the desktop's colour is the
        // same known value in all the pictures.
        fixture.portal.set(std::nullopt, AppColor {1.0, 0.584, 0.0});
        fixture.settings.setText(appearance_keys::accentMode(), QString::fromLatin1(accent.mode));
        fixture.settings.setText(appearance_keys::customHex(), QString::fromLatin1(accent.hex));
    }
};

using nimbrel::testing::colourDistance;

// Takes the pixel that a point falls in: 12.9 is in pixel 12. Rounding down rather than cutting
// off keeps -0.5 out of pixel 0. Nothing is scaled here, so points and pixels must be the same
// size in the image.
QColor pixelAt(const QImage& image, QPointF at)
{
    return image.pixelColor(int(std::floor(at.x())), int(std::floor(at.y())));
}

// Rounded corners of `radius` on `shape` (in the image's pixels), seen from
// two points per corner: on the line 2.5 pixels in from the top or bottom
// edge, 3.5 pixels past the arc (and its 1-pixel edge), the picture shows the
// shape's fill as in the middle of that line; on the corner's diagonal, 2
// pixels outside the arc, it does not. A radius some 5 points off (or square
// corners) fails one of the two; pixels tell no finer.
void expectRoundedCorners(const QImage& image, const QRectF& shape, qreal radius, const char* what)
{
    const qreal line = 2.5;
    // How far in from the side edge the arc is at that line. For a radius of 16 it is 16 -
    // sqrt(256 - 182.25), about 7.4, so the sample is taken about 10.9 in. The root needs a radius
    // of at least 1.25.
    const qreal arc = radius - std::sqrt(radius * radius - (radius - line) * (radius - line));
    // The same distance across and down puts the point on the diagonal, radius + 2 from the arc's
    // centre. For 16 that is 16 - 18 / 1.414, about 3.3. Below a radius of about 4.8 the result
    // turns negative and the point leaves the shape's rectangle.
    const qreal outside = radius - (radius + 2) / std::sqrt(2.0);
    for (const QPointF corner : {shape.topLeft(), shape.topRight(), shape.bottomLeft(), shape.bottomRight()}) {
        // `across` in from the corner's side edge and `down` in from its top or
        // bottom edge; the right and bottom edges are exclusive.
        const auto in = [&](qreal across, qreal down) {
            // Measures inwards from whichever corner it is, so one pair of distances serves all
            // four. With a right edge at 550, 0.9 across gives 549.1, which is still the last
            // column of the shape.
            return QPointF(corner.x() < shape.center().x() ? corner.x() + across : corner.x() - across,
                           corner.y() < shape.center().y() ? corner.y() + down : corner.y() - down);
        };
        const QPointF past = in(arc + 3.5, line);
        // Read from the same row as the sample, so a colour that changes down the shape does not
        // count as a difference.
        const QColor fill = pixelAt(image, QPointF(shape.center().x(), past.y()));
        EXPECT_LE(colourDistance(pixelAt(image, past), fill), 3) << what << " at " << corner.x() << ", " << corner.y();
        EXPECT_GT(colourDistance(pixelAt(image, in(outside, outside)), fill), 3)
            << what << " at " << corner.x() << ", " << corner.y();
    }
}

// Every block, and stock Qt controls that take the accent as their tint.
ConsolePane* gallery(Theme& theme)
{
    // The widgets start without a parent. They get one when this layout is added to `padded`,
    // which is already installed on `content`; the finished pane goes to the caller, who has to
    // delete it.
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new ActionButton(theme, QStringLiteral("Pair Phone"), true));
    buttons->addWidget(new ActionButton(theme, QStringLiteral("Refresh"), false));
    auto* disabled = new ActionButton(theme, QStringLiteral("Disabled"), false);
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addWidget(new Chip(theme, QStringLiteral("iphone"), 30));
    buttons->addWidget(new Chip(theme, QStringLiteral("bell.fill"), 24, QColor(48, 160, 90)));
    buttons->addStretch();
    column->addLayout(buttons);
    CallEvent call;
    call.contactName = QStringLiteral("Ada Lovelace");
    call.phoneNumber = QStringLiteral("+44 20 7946 0958");
    column->addWidget(new CallCue(theme, call, {.isReachable = true}));
    // An empty call on an unreachable phone, next to the full one above, so that both ends of the
    // cue are measured and drawn.
    column->addWidget(new CallCue(theme, CallEvent {}, {.isReachable = false}));
    column->addWidget(new RowDivider(theme));
    auto* toasts = new QHBoxLayout;
    toasts->addWidget(new Toast(theme, QStringLiteral("checkmark.circle.fill"), QStringLiteral("Copied to phone")));
    // This toast has an action and the one before it has none, so the height check meets two
    // different sets of children.
    toasts->addWidget(new Toast(theme, QStringLiteral("exclamationmark.triangle.fill"),
                                QStringLiteral("Phone offline.  File not sent."), QStringLiteral("Retry"), [] {}));
    toasts->addStretch();
    column->addLayout(toasts);
    auto* stock = new QHBoxLayout;
    auto* check = new QCheckBox(QStringLiteral("Show previews"));
    check->setChecked(true);
    stock->addWidget(check);
    auto* field = new QLineEdit(QStringLiteral("Selected text"));
    // The test looks the field up by this name, to focus it and select its text.
    field->setObjectName(QStringLiteral("field"));
    stock->addWidget(field);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    stock->addWidget(slider);
    auto* progress = new QProgressBar;
    progress->setValue(40);
    progress->setTextVisible(false);
    stock->addWidget(progress);
    column->addLayout(stock);
    // The stretch of 1 at the end gives this block the height left over, while the others have a
    // stretch of 0.
    column->addWidget(makeEmptyState(theme, {.symbol = QStringLiteral("bell.slash"),
                                             .title = QStringLiteral("No notifications"),
                                             .message = QStringLiteral("Notifications from your phone show up here "
                                                                       "as they arrive."),
                                             .actionTitle = QStringLiteral("Pair a Phone"), .action = [] {},
                                             .secondaryActionTitle = QStringLiteral("Explore the demo"),
                                             .secondaryAction = [] {}}),
                      1);
    auto* content = new QWidget;
    auto* padded = new QVBoxLayout(content);
    padded->setContentsMargins(12, 10, 12, 10);
    padded->addLayout(column);
    auto* header = new ConsolePaneHeader(theme, QStringLiteral("Notifications"),
                                         {new ActionButton(theme, QStringLiteral("Clear All"), false)});
    return new ConsolePane(theme, header, content);
}

// A desktop behind the panels: diagonal bands, so that translucency shows.
class Wallpaper : public QWidget {
protected:
    // Two stops almost on top of each other, at 0.5 and 0.5001, make a hard edge instead of a
    // blend. The pattern repeats every 60 points across and down, about 85 along the diagonal, so
    // each band is some 42 wide.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient bands(0, 0, 60, 60);
        bands.setSpread(QGradient::RepeatSpread);
        bands.setColorAt(0, QColor(70, 110, 150));
        bands.setColorAt(0.5, QColor(70, 110, 150));
        bands.setColorAt(0.5001, QColor(150, 90, 120));
        bands.setColorAt(1, QColor(150, 90, 120));
        painter.fillRect(rect(), bands);
    }
};

// Moves a rectangle from the widget's own coordinates to those of `window`, which must be one of
// its ancestors but need not be the top one: the header checks pass the header. For use on a
// picture, pass the widget that was grabbed.
QRectF inImage(const QWidget* widget, const QWidget* window, const QRectF& rect)
{
    return rect.translated(widget->mapTo(window, QPoint(0, 0)));
}
} // namespace

// Makes six pictures, one for each scheme and accent. Sizes are read from the live widgets and the
// corners from the grabbed image, so the pane has to be laid out, shown and tinted before anything
// is measured.
TEST(Screenshots, EveryBlockAndTintedStockControlsInThePane)
{
    for (bool dark : {false, true}) {
        for (const Accent& accent : accents) {
            Look look(dark, accent);
            // Declared after the look and before the pane, so the pane goes first, then the tint,
            // and the theme they work with last.
            AppAccentTint tint(look.fixture.theme);
            std::unique_ptr<ConsolePane> pane(gallery(look.fixture.theme));
            pane->resize(560, 640);
            ASSERT_TRUE(nimbrel::testing::showActive(*pane));
            auto* field = pane->findChild<QLineEdit*>(QStringLiteral("field"));
            // Focus and a full selection bring the highlight colour into the picture.
            field->setFocus();
            field->selectAll();
            // The tinted palette reaches the window on a later turn.
            ASSERT_TRUE(QTest::qWaitFor([&] { return field->palette().color(QPalette::Highlight) ==
                                                     look.fixture.theme.accent(); }, 2000));
            const QImage image = pane->grab().toImage();
            ASSERT_TRUE(image.save(screenshotPath(QStringLiteral("pane-") + look.suffix)));

            // Insets, heights and paddings against the design.
            EXPECT_EQ(pane->panelRect(), QRect(10, 10, 540, 620));
            auto* header = pane->findChild<ConsolePaneHeader*>();
            // The header: 12 at the sides, 9 above and 8 below its tallest shape, then the rule.
            auto* clearAll = header->findChild<ActionButton*>();
            // A QRectF ends at its exclusive right and bottom edges, so its right side can be
            // compared with a width as it is.
            const QRectF clearShape = inImage(clearAll, header, clearAll->shapeRect());
            EXPECT_EQ(header->titleLabel()->x(), 12);
            EXPECT_EQ(clearShape.right(), header->width() - 12);
            EXPECT_EQ(clearShape.top(), 9);
            // The last 1 is the rule under the header.
            EXPECT_EQ(header->height(), 9 + clearShape.height() + 8 + 1);
            const QRect titleText = header->titleLabel()->contentsRect().translated(header->titleLabel()->pos());
            // The centre of a QRect is a whole number reckoned from an inclusive bottom edge. For
            // a height of 21 it is 10, and adding 0.5 gives the true 10.5; for a height of 20 it
            // is 9, and 9.5 is still half a point short, which the tolerance takes in.
            EXPECT_NEAR(titleText.center().y() + 0.5, clearShape.center().y(), 1) << "centred on the button's shape";
            // The shape is the text plus 28 points of width and 14 of height in all. The
            // accessible name stands in for the text, so a button named differently from what it
            // shows would fail here.
            for (ActionButton* button : pane->findChildren<ActionButton*>()) {
                const QFontMetrics metrics(button->font());
                EXPECT_EQ(button->shapeRect().size().toSize(),
                          QSize(metrics.horizontalAdvance(button->accessibleName()) + 28, metrics.height() + 14));
            }
            for (Toast* toast : pane->findChildren<Toast*>()) {
                int tallest = 0;
                // The search goes through nested children too, so the tallest widget at any depth
                // sets the expected height.
                for (QWidget* child : toast->findChildren<QWidget*>())
                    tallest = std::max(tallest, child->height());
                EXPECT_EQ(toast->capsuleRect().height(), tallest + 9 + 9);
                EXPECT_EQ(toast->capsuleRect().left(), Toast::shadowMargins().left());
            }
            for (CallCue* cue : pane->findChildren<CallCue*>()) {
                EXPECT_EQ(cue->muteButton()->size(), QSize(26, 26));
                EXPECT_EQ(cue->height(), 6 + 30 + 6) << "the 30-point chip is the tallest child";
            }
            for (Chip* chip : pane->findChildren<Chip*>())
                EXPECT_EQ(chip->width(), chip->height());
            // The empty state: 8 points between its lines, 10 above each button's shape.
            const auto labelled = [&](const QString& text) {
                for (TextLabel* label : pane->findChildren<TextLabel*>()) {
                    if (label->text() == text)
                        return QRect(label->mapTo(pane.get(), QPoint(0, 0)), label->size());
                }
                return QRect();
            };
            const QRect title = labelled(QStringLiteral("No notifications"));
            const QRect message = labelled(QStringLiteral("Notifications from your phone show up here as they arrive."));
            // The loop keeps a match and otherwise carries the earlier value on, so the pointer
            // stays null if no button has the name; the assertion then stops the test before it is
            // used.
            ActionButton* pair = nullptr;
            for (ActionButton* button : pane->findChildren<ActionButton*>())
                pair = button->accessibleName() == u"Pair a Phone" ? button : pair;
            ASSERT_TRUE(pair);
            const QRectF pairShape = inImage(pair, pane.get(), pair->shapeRect());
            const QWidget* phone = nullptr;
            // The second action is looked for among the icon buttons, not the action buttons.
            for (IconButton* button : pane->findChildren<IconButton*>())
                phone = button->accessibleName() == u"Explore the demo" ? button : phone;
            ASSERT_TRUE(phone);
            // The bottom of a QRect is its last row, hence the extra 1: a title at 100 with a
            // height of 20 ends at 119, and a message at 128 is 128 - 119 - 1 = 8 below it.
            EXPECT_EQ(message.top() - title.bottom() - 1, 8);
            EXPECT_EQ(pairShape.top() - message.bottom() - 1, 10);
            // No extra 1 here, since this bottom edge comes from a QRectF and is already
            // exclusive.
            EXPECT_EQ(phone->mapTo(pane.get(), QPoint(0, 0)).y() - pairShape.bottom(), 10);

            // Text is never cut: every label gets at least the height of its font.
            for (TextLabel* label : pane->findChildren<TextLabel*>())
                EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();
            for (KitButton* button : pane->findChildren<KitButton*>())
                EXPECT_FALSE(button->accessibleName().isEmpty()) << "every control is named";
            for (QWidget* control : pane->findChildren<QWidget*>()) {
                // Whatever can be reached with Tab, the stock Qt controls included, must not be
                // squeezed below its own minimum height.
                if (control->focusPolicy() & Qt::TabFocus) {
                    EXPECT_GE(control->height(), control->minimumSizeHint().height())
                        << control->metaObject()->className();
                }
            }

            // Corner radii; the light scheme parts surface from canvas clearly enough to see them.
            if (!dark) {
                expectRoundedCorners(image, QRectF(pane->panelRect()), ConsolePane::radius, "pane");
                for (ActionButton* button : pane->findChildren<ActionButton*>()) {
                    if (button->prominent())
                        expectRoundedCorners(image, inImage(button, pane.get(), button->shapeRect()), 8, "button");
                }
                for (Toast* toast : pane->findChildren<Toast*>()) {
                    const QRectF capsule = inImage(toast, pane.get(), toast->capsuleRect());
                    // Half the height as the radius makes the two ends semicircles, so the
                    // expected value follows the capsule's measured height.
                    expectRoundedCorners(image, capsule, capsule.height() / 2, "toast");
                }
                for (CallCue* cue : pane->findChildren<CallCue*>())
                    expectRoundedCorners(image, inImage(cue, pane.get(), QRectF(cue->rect())), 7, "call cue");
            }
        }
    }
}

// Makes twelve pictures, one for each scheme, accent and kind of surface. Both rows hold the same
// four panels, and the setting changes both at once, so the saved picture is put together from two
// grabs.
TEST(Screenshots, ThePanelSurfaceWithItsBeakOnEachEdgeTranslucentAndShaped)
{
    for (bool dark : {false, true}) {
        for (const Accent& accent : accents) {
            Look look(dark, accent);
            for (bool translucent : {true, false}) {
                // One row with the gradient off, one with it on.
                Wallpaper desktop;
                auto* grid = new QGridLayout(&desktop);
                grid->setSpacing(12);
                for (int row = 0; row < 2; ++row) {
                    int column = 0;
                    for (BeakShape::Edge edge : {BeakShape::Edge::top, BeakShape::Edge::bottom,
                                                 BeakShape::Edge::left, BeakShape::Edge::right}) {
                        auto* text = new TextLabel(look.fixture.theme, QStringLiteral("Pixel 8 · 82 %"),
                                                   style::paneTitle, ColourRole::primary);
                        text->setAlignment(Qt::AlignCenter);
                        // The surface is made anew for each kind, because translucency is given to
                        // it when it is built.
                        auto* surface = new PanelSurface(look.fixture.theme, text, translucent);
                        surface->setFixedSize(220, 160);
                        surface->setBeak(edge, 40);
                        grid->addWidget(surface, row, column++);
                    }
                }
                const auto surfaces = desktop.findChildren<PanelSurface*>();
                ASSERT_TRUE(nimbrel::testing::showActive(desktop));
                look.fixture.settings.setFlag(appearance_keys::gradientEnabled(), false);
                // Lets the changed setting reach the panels before they are grabbed; the same goes
                // for the second grab.
                QCoreApplication::processEvents();
                const QImage off = desktop.grab().toImage();
                look.fixture.settings.setFlag(appearance_keys::gradientEnabled(), true);
                QCoreApplication::processEvents();
                const QImage on = desktop.grab().toImage();
                // The upper half stays as grabbed with the gradient off, and the lower half is
                // painted over from the other grab. The painter is a temporary that ends with its
                // statement, so it has let go of the image before the save.
                QImage both = off.copy();
                QPainter(&both).drawImage(QRect(0, both.height() / 2, both.width(), both.height() / 2), on,
                                          QRect(0, on.height() / 2, on.width(), on.height() / 2));
                const QString kind = translucent ? QStringLiteral("translucent-") : QStringLiteral("shaped-");
                ASSERT_TRUE(both.save(screenshotPath(QStringLiteral("panel-") + kind + look.suffix)));

                for (PanelSurface* surface : surfaces) {
                    const QRectF outline = surface->shapeRect();
                    // 2 points of room at the beak's edge, 18 elsewhere for the shadow.
                    const QMarginsF margins(outline.left(), outline.top(), surface->width() - outline.right(),
                                            surface->height() - outline.bottom());
                    const qreal near = 2, far = 18;
                    const BeakShape::Edge edge = surface->shape().edge;
                    // In the order left, top, right, bottom. With the beak on top, a surface of
                    // 220 by 160 keeps an outline of 220 - 36 = 184 by 160 - 20 = 140, starting at
                    // (18, 2).
                    EXPECT_EQ(margins, QMarginsF(edge == BeakShape::Edge::left ? near : far,
                                                 edge == BeakShape::Edge::top ? near : far,
                                                 edge == BeakShape::Edge::right ? near : far,
                                                 edge == BeakShape::Edge::bottom ? near : far));
                    // The content sits in the body, 10 points in from the beak's edge.
                    EXPECT_EQ(QRectF(surface->findChild<TextLabel*>()->geometry()),
                              surface->shape().body(outline));
                    // The beak is drawn at its tip, as the body below it; beside it the desktop shows.
                    const QPointF tip = surface->shape().tip(outline);
                    // Divided by its own length, the direction has length 1, so the factors below
                    // are distances in points from the tip towards the middle of the outline.
                    const QPointF inward = (outline.center() - tip) / QLineF(tip, outline.center()).length();
                    // Swapping the two parts turns a step into the panel into one along its edge:
                    // (0, 1) becomes (1, 0).
                    const QPointF along(inward.y(), inward.x());
                    // Reads the grab with the gradient on. The panel's point is moved into the
                    // desktop's coordinates first, as the picture shows all eight panels.
                    const auto seen = [&](QPointF at) { return on.pixelColor(surface->mapTo(&desktop, at.toPoint())); };
                    EXPECT_LT(colourDistance(seen(tip + inward * 3), seen(tip + inward * 14)), 40);
                    // The same limit of 40 serves both ways: less counts as the panel's own
                    // colour, more as something else. This point is 15 to the side, beyond the
                    // narrow beak.
                    EXPECT_GT(colourDistance(seen(tip + inward * 3), seen(tip + inward * 2 + along * 15)), 40);
                    if (!translucent) {
                        // A widget without a mask returns an empty region that contains no point,
                        // so this also shows that a mask was set.
                        EXPECT_TRUE(surface->mask().contains((tip + inward * 3).toPoint()));
                        EXPECT_FALSE(surface->mask().contains(outline.topLeft().toPoint() + QPoint(1, 1)))
                            << "a window without alpha is cut to the rounded outline";
                    }
                    // Radius 16, seen where the fill is flat: opaque, with the gradient off.
                    if (!translucent && surface->y() < desktop.height() / 2 && !dark)
                        expectRoundedCorners(off, inImage(surface, &desktop, surface->shape().body(outline)), 16,
                                             "panel surface");
                }
            }
        }
    }
}

// Needs no fixed colour limits: it compares two places in the same picture, so one check holds for
// both schemes and the three accents.
TEST(Screenshots, TheGradientBackdrop)
{
    for (bool dark : {false, true}) {
        for (const Accent& accent : accents) {
            Look look(dark, accent);
            // Both settings are written before the backdrop is made, and the intensity is set
            // outright so that the glow does not hang on a default.
            look.fixture.settings.setFlag(appearance_keys::gradientEnabled(), true);
            look.fixture.settings.setNumber(appearance_keys::gradientIntensity(), 0.8);
            AccentBackground background(look.fixture.theme);
            background.resize(480, 300);
            ASSERT_TRUE(nimbrel::testing::showActive(background));
            QCoreApplication::processEvents();
            const QImage image = background.grab().toImage();
            ASSERT_TRUE(image.save(screenshotPath(QStringLiteral("backdrop-") + look.suffix)));
            // The glow lies at (8 %, 2 %): there the picture is nearest the accent.
            const QColor tint = look.fixture.appearance.state(dark).backdropAccent().toQColor();
            const auto away = [&](QPoint at) { return colourDistance(image.pixelColor(at), tint); };
            // At 480 by 300 the glow's centre is 38.4 across and 6 down, hence (38, 6); the other
            // point is close to the opposite corner, far from the glow.
            EXPECT_LT(away(QPoint(38, 6)), away(QPoint(470, 290)));
        }
    }
}
