#include "ui/kit/Shadow.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace nimbrel {
namespace {

struct ShadowCase {
    QSize shape;
    qreal radius;
    qreal blur;
    qreal ratio;
};

// The shadow alone, its shape in the middle of a transparent picture.
QImage shadowOf(const ShadowCase& c, QPoint& origin)
{
    const int room = int(std::ceil(3 * c.blur)) + 4;
    QImage picture(QSize(c.shape.width() + 2 * room, c.shape.height() + 2 * room) * c.ratio,
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(c.ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintShadow(painter, QRectF(QPointF(room, room), c.shape), c.radius, c.blur, {}, QColor(0, 0, 0, 128));
    origin = QPoint(room, room) * c.ratio;
    return picture;
}

class Shadows : public ::testing::TestWithParam<ShadowCase> {};

// Large shapes take their straight sides from a shorter shape's middle: the
// picture must still be symmetric, full under the shape's middle, gone at the
// margin's corner and softer towards every edge.
TEST_P(Shadows, AreSymmetricFullInsideAndFadeOutwards)
{
    QPoint origin;
    const QImage picture = shadowOf(GetParam(), origin);
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; y += 3) {
        for (int x = 0; x < width; x += 3) {
            // Within one step: the shape's antialiased edge is not quite symmetric itself.
            ASSERT_NEAR(qAlpha(picture.pixel(x, y)), qAlpha(picture.pixel(width - 1 - x, y)), 1) << x << "," << y;
            ASSERT_NEAR(qAlpha(picture.pixel(x, y)), qAlpha(picture.pixel(x, height - 1 - y)), 1) << x << "," << y;
        }
    }
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(picture.pixel(width / 2, height / 2)), 128);
    // Along the middle row and column, never darker further out.
    for (int x = 1; x <= width / 2; ++x)
        ASSERT_LE(qAlpha(picture.pixel(x - 1, height / 2)), qAlpha(picture.pixel(x, height / 2))) << x;
    for (int y = 1; y <= height / 2; ++y)
        ASSERT_LE(qAlpha(picture.pixel(width / 2, y - 1)), qAlpha(picture.pixel(width / 2, y))) << y;
    // A straight side is alike all along its middle.
    const int inset = origin.x() + int(std::ceil((GetParam().radius + 3 * GetParam().blur) * GetParam().ratio));
    for (int x = inset; x < width - inset; ++x)
        ASSERT_EQ(picture.pixel(x, origin.y()), picture.pixel(inset, origin.y())) << x;
}

INSTANTIATE_TEST_SUITE_P(Sizes, Shadows,
                         ::testing::Values(ShadowCase {{640, 420}, 12, 9, 1}, ShadowCase {{640, 420}, 12, 16, 1.25},
                                           ShadowCase {{300, 28}, 14, 8, 2}, ShadowCase {{40, 24}, 8, 2, 1},
                                           ShadowCase {{24, 24}, 12, 2, 1.5}));

} // namespace
} // namespace nimbrel
