// Kept drawings: drawn once per look, size and scale, and a switch copied
// from one still shows its own state and look.
#include "ui/kit/AppearanceAccentMode.h"
#include "ui/kit/KeptDrawing.h"
#include "ui/kit/KitSwitch.h"
#include "support/ThemeFixture.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
// grab() renders the widget into a pixmap, so the switches need not be on screen.
QImage pictureOf(QWidget& widget)
{
    QCoreApplication::processEvents(); // the look follows on the next turn
    return widget.grab().toImage();
}
} // namespace

TEST(KeptDrawing, DrawsOnceForALookSizeAndScale)
{
    int drawn = 0;
    auto disc = [&drawn](QPainter& painter) {
        ++drawn;
        painter.setBrush(Qt::red);
        painter.drawEllipse(QRectF(0, 0, 10, 10));
    };
    const QPixmap first = keptDrawing(QStringLiteral("test disc"), QSize(10, 10), 1, disc);
    const QPixmap again = keptDrawing(QStringLiteral("test disc"), QSize(10, 10), 1, disc);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(first.toImage(), again.toImage());
    EXPECT_EQ(first.toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(first.toImage().pixelColor(0, 0).alpha(), 0); // drawn on transparency

    // Each of these calls changes one thing, the name, the size or the scale, and so draws once
    // more: 1 + 3 = 4. The name alone makes a new look, even with the same drawing function.
    keptDrawing(QStringLiteral("test disc, blue"), QSize(10, 10), 1, disc);
    keptDrawing(QStringLiteral("test disc"), QSize(12, 10), 1, disc);
    const QPixmap sharp = keptDrawing(QStringLiteral("test disc"), QSize(10, 10), 2, disc);
    EXPECT_EQ(drawn, 4);
    // size() counts device pixels: 10 points at scale 2 are 20.
    EXPECT_EQ(sharp.size(), QSize(20, 20));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
}

TEST(KeptDrawing, ASwitchAtRestShowsItsOwnStateAndLook)
{
    nimbrel::testing::ThemeFixture look;
    KitSwitch off(look.theme, QStringLiteral("Off"));
    KitSwitch on(look.theme, QStringLiteral("On"));
    for (KitSwitch* control : {&off, &on})
        control->resize(control->sizeHint());
    on.setChecked(true); // out of sight: the knob moves at once
    const QImage offPicture = pictureOf(off);
    const QImage onPicture = pictureOf(on);
    EXPECT_NE(offPicture, onPicture);

    off.setChecked(true);
    // Both are now on and differ only in their names, so the state decides the picture and not
    // which switch drew it.
    EXPECT_EQ(pictureOf(off), onPicture);

    look.appearance.chooseCustomHex(QStringLiteral("#FF8800"));
    look.appearance.chooseMode(AppearanceAccentMode::custom);
    const QImage orange = pictureOf(on);
    EXPECT_NE(orange, onPicture);

    // Compared with the orange picture, so that being disabled is the only difference.
    on.setEnabled(false);
    EXPECT_NE(pictureOf(on), orange);
    look.theme.forceScheme(true);
    // Unchecked again as in offPicture, so the difference must come from the look and not from the
    // state.
    off.setChecked(false);
    EXPECT_NE(pictureOf(off), offPicture);
}
