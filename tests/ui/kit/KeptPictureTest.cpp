/*
 * Counts how often KeptPicture calls its drawing function and reads back the pixels it painted.
 * One KeptPicture serves the whole test, so each step builds on what the step before left kept and
 * their order matters.
 */
#include "ui/kit/KeptPicture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace nimbrel;

// Drawn once per size, scale and key; what it paints is what was drawn.
TEST(KeptPicture, DrawsAgainOnlyForANewSizeScaleOrKeyAndPaintsWhatWasDrawn)
{
    KeptPicture<QColor> picture;
    int draws = 0;
    const auto paintOn = [&](QImage& target, QSize size, const QColor& colour) {
        // Wiping the target first means that pixels read after a call without a drawing came from
        // the kept picture, not from an earlier paint.
        target.fill(Qt::white);
        QPainter painter(&target);
        picture.paint(painter, size, colour, [&](QPainter& into) {
            ++draws;
            into.fillRect(QRect(QPoint(0, 0), size), colour);
        });
    };
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    paintOn(target, QSize(20, 10), Qt::red);
    paintOn(target, QSize(20, 10), Qt::red);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(target.pixelColor(19, 9), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(20, 10), QColor(Qt::white)) << "only its own size";

    paintOn(target, QSize(20, 10), Qt::blue);
    EXPECT_EQ(draws, 2) << "a new look";
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::blue));
    paintOn(target, QSize(30, 10), Qt::blue);
    EXPECT_EQ(draws, 3) << "a new size";
    EXPECT_EQ(target.pixelColor(29, 0), QColor(Qt::blue));

    QImage sharp(80, 80, QImage::Format_ARGB32_Premultiplied);
    sharp.setDevicePixelRatio(2);
    paintOn(sharp, QSize(30, 10), Qt::blue);
    EXPECT_EQ(draws, 4) << "a new scale";
    // 30 x 10 points at scale 2 cover 60 x 20 device pixels, so (59, 19) is the last one inside
    // and (60, 20) lies just outside.
    EXPECT_EQ(sharp.pixelColor(59, 19), QColor(Qt::blue)) << "at the device's own resolution";
    EXPECT_EQ(sharp.pixelColor(60, 20), QColor(Qt::white));
}
