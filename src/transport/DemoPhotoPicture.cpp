/*
 * Paints a landscape of 1600 by 1200 from a hash of the asset name. The hash picks the colours,
 * the sun's place and the shape of two ridges, whose outlines come from ridge(). Layers are
 * painted from back to front, so the order of the drawing calls matters: sky, sun, far hills, near
 * hills.
 */
#include "transport/DemoPhotoPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace nimbrel {

namespace {

constexpr int width = 1600;
constexpr int height = 1200;

struct Scene {
    QColor skyTop;
    QColor skyBottom;
    QColor sun;
    QColor far;
    QColor near;
};

// Dawn, noon, dusk, night and mist: each asset takes one by its name.
constexpr std::array scenes {
    std::array {0xf6a98b, 0xfde4c8, 0xfff3d6, 0x8c7aa8, 0x4e4a6e},
    std::array {0x4a90d9, 0xbfe0f7, 0xfffbe6, 0x6fa36b, 0x3e7a45},
    std::array {0x3b2c5e, 0xf08a5d, 0xffd18a, 0x6b3f5c, 0x2f2140},
    std::array {0x0d1b2a, 0x284b63, 0xe8eef2, 0x1f3447, 0x0b1722},
    std::array {0x9fb3c2, 0xe3ebf0, 0xffffff, 0x8aa0a8, 0x5d7078},
};

// The outline goes up the left edge to the baseline, along eight curves of 200 pixels each, and
// closes along the bottom, so that filling it gives a solid hill.
QPainterPath ridge(quint32 seed, int baseline, int amplitude)
{
    QPainterPath path(QPointF(0, height));
    path.lineTo(0, baseline);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Unsigned arithmetic wraps around, which this generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // Turns the top byte into an offset: with amplitude 110, byte 230 gives 230 % 221 - 110 =
        // -101. As y grows downwards, a negative rise bends the curve up.
        const int rise = int(seed >> 24) % (2 * amplitude + 1) - amplitude;
        path.quadTo(QPointF((i - 0.5) * width / steps, baseline + rise), QPointF(i * width / steps, baseline));
    }
    path.lineTo(width, height);
    path.closeSubpath();
    return path;
}

} // namespace

QImage demoPhotoPicture(const QString& assetName)
{
    // The fixed second argument replaces Qt's random seed per process, which would change the
    // picture with every run.
    const quint32 seed = qHash(assetName, 0x5eed);
    const auto& colours = scenes[seed % scenes.size()];
    const Scene scene {QColor::fromRgb(colours[0]), QColor::fromRgb(colours[1]), QColor::fromRgb(colours[2]),
                       QColor::fromRgb(colours[3]), QColor::fromRgb(colours[4])};

    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, scene.skyTop);
    // From 0.7 of the height, y = 840, down to the bottom the colour stays the same.
    sky.setColorAt(0.7, scene.skyBottom);
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(scene.sun);
    // The centre lies from 200 to 1399 across and from 380 to 579 down, so a disc of radius 110
    // stays inside the picture.
    const int sunX = 200 + int(seed % 1200);
    painter.drawEllipse(QPoint(sunX, 380 + int((seed >> 8) % 200)), 110, 110);
    painter.setBrush(scene.far);
    painter.drawPath(ridge(seed, 760, 160));
    painter.setBrush(scene.near);
    // A changed seed, so that the near ridge does not repeat the far one's bends.
    painter.drawPath(ridge(seed ^ 0x9e3779b9u, 930, 110));
    return image;
}

} // namespace nimbrel
