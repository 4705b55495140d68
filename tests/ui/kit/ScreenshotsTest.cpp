#include "model/CallEvent.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/GradientBackdrop.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/PanelSurface.h"
#include "ui/kit/TextLabel.h"
#include "support/ThemeFixture.h"

#include <QDir>
#include <QGridLayout>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
// Pictures a person can look at, in the build folder.
QString screenshotPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

struct Accent {
    const char* name;
    const char* mode;
    const char* hex;
};
const Accent accents[] = {{"neutral", "neutral", ""}, {"system", "system", ""}, {"blue", "custom", "#0A84FF"}};

QWidget* gallery(Theme& theme, QWidget* pane)
{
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
    column->addWidget(new CallCue(theme, CallEvent {}, {.isReachable = false}));
    column->addWidget(new RowDivider(theme));
    auto* toasts = new QHBoxLayout;
    toasts->addWidget(new Toast(theme, QStringLiteral("checkmark.circle.fill"), QStringLiteral("Copied to phone")));
    toasts->addWidget(new Toast(theme, QStringLiteral("exclamationmark.triangle.fill"),
                                QStringLiteral("Phone offline.  File not sent."), QStringLiteral("Retry"), [] {}));
    toasts->addStretch();
    column->addLayout(toasts);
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
    (void)pane;
    return new ConsolePane(theme, header, content);
}
} // namespace

TEST(Screenshots, EveryBlockThePaneAndThePanelInBothSchemesAndThreeAccents)
{
    for (bool dark : {false, true}) {
        for (const Accent& accent : accents) {
            nimbrel::testing::ThemeFixture fixture(dark);
            fixture.portal.set(std::nullopt, AppColor {1.0, 0.584, 0.0}); // the desktop's accent: orange
            fixture.settings.setText(appearance_keys::accentMode(), QString::fromLatin1(accent.mode));
            fixture.settings.setText(appearance_keys::customHex(), QString::fromLatin1(accent.hex));
            const QString suffix = QString::fromLatin1(accent.name) + (dark ? QStringLiteral("-dark") : QStringLiteral("-light"));

            std::unique_ptr<QWidget> pane(gallery(fixture.theme, nullptr));
            pane->resize(560, 600);
            pane->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(pane.get()));
            QCoreApplication::processEvents();
            ASSERT_TRUE(pane->grab().save(screenshotPath(QStringLiteral("pane-") + suffix)));

            // Geometry against the design: insets, heights, paddings.
            auto* console = static_cast<ConsolePane*>(pane.get());
            EXPECT_EQ(console->panelRect(), QRect(10, 10, 540, 580));
            auto* header = console->findChild<ConsolePaneHeader*>();
            EXPECT_EQ(header->titleLabel()->x(), 12);
            EXPECT_GE(header->height(), 9 + header->titleLabel()->height() + 8 + 1);
            const auto actions = console->findChildren<ActionButton*>();
            for (ActionButton* button : actions) {
                const QFontMetrics metrics(button->font());
                EXPECT_EQ(button->shapeRect().size().toSize(),
                          QSize(metrics.horizontalAdvance(button->accessibleName()) + 28, metrics.height() + 14));
            }
            for (Toast* toast : console->findChildren<Toast*>()) {
                int tallest = 0;
                for (QWidget* child : toast->findChildren<QWidget*>())
                    tallest = std::max(tallest, child->height());
                EXPECT_EQ(toast->capsuleRect().height(), tallest + 9 + 9);
                EXPECT_EQ(toast->capsuleRect().left(), Toast::shadowMargins().left());
            }
            for (CallCue* cue : console->findChildren<CallCue*>()) {
                EXPECT_EQ(cue->muteButton()->size(), QSize(26, 26));
                EXPECT_EQ(cue->height(), 6 + 30 + 6) << "the 30-point chip is the tallest child";
            }
            for (Chip* chip : console->findChildren<Chip*>())
                EXPECT_EQ(chip->width(), chip->height());
            // Text is never cut: every label gets at least the height of its font.
            for (TextLabel* label : console->findChildren<TextLabel*>())
                EXPECT_GE(label->height(), label->fontMetrics().height()) << label->text().toStdString();

            // The panel surface with its beak on each edge, gradient on, both window kinds.
            fixture.settings.setFlag(appearance_keys::gradientEnabled(), true);
            for (bool translucent : {true, false}) {
                QWidget strip;
                strip.setAttribute(Qt::WA_TranslucentBackground, translucent);
                auto* grid = new QGridLayout(&strip);
                int column = 0;
                for (BeakShape::Edge edge : {BeakShape::Edge::top, BeakShape::Edge::bottom, BeakShape::Edge::left,
                                             BeakShape::Edge::right}) {
                    auto* text = new TextLabel(fixture.theme, QStringLiteral("Pixel 8 · 82 %"), style::paneTitle,
                                               ColourRole::primary);
                    text->setAlignment(Qt::AlignCenter);
                    auto* surface = new PanelSurface(fixture.theme, text, translucent);
                    surface->setFixedSize(220, 160);
                    surface->setBeak(edge, 40);
                    grid->addWidget(surface, 0, column++);
                }
                strip.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
                QCoreApplication::processEvents();
                const QImage image = strip.grab().toImage();
                ASSERT_TRUE(image.save(screenshotPath(QStringLiteral("panel-") +
                                                      (translucent ? QStringLiteral("translucent-") : QStringLiteral("shaped-")) + suffix)));
                for (PanelSurface* surface : strip.findChildren<PanelSurface*>()) {
                    const QRectF outline = surface->shapeRect();
                    const QPointF tip = surface->shape().tip(outline);
                    const QPointF inward = (outline.center() - tip) / QLineF(tip, outline.center()).length();
                    const QPoint inside = surface->mapTo(&strip, (tip + inward * 3).toPoint());
                    EXPECT_GT(qAlpha(image.pixel(inside)), 200) << "the beak is drawn at its tip";
                }
            }

            QWidget backdrop;
            backdrop.resize(480, 300);
            QImage picture(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&picture);
            paintGradientBackdrop(painter, QRectF(picture.rect()),
                                  fixture.appearance.state(dark).backdropAccent(), dark, 0.8);
            painter.end();
            ASSERT_TRUE(picture.save(screenshotPath(QStringLiteral("backdrop-") + suffix)));
        }
    }
}
