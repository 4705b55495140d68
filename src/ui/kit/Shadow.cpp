#include "ui/kit/Shadow.h"

#include <QCache>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbrel {

namespace {
// One pass of a box blur over the alpha channel, along rows or columns.
void boxBlur(QImage& image, int radius, bool horizontal)
{
    const int width = image.width();
    const int height = image.height();
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<int> source(static_cast<size_t>(length));
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < length; ++i)
            source[size_t(i)] = horizontal ? image.scanLine(line)[i] : image.scanLine(i)[line];
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += source[size_t(std::clamp(i, 0, length - 1))];
        for (int i = 0; i < length; ++i) {
            const int value = sum / (2 * radius + 1);
            if (horizontal)
                image.scanLine(line)[i] = uchar(value);
            else
                image.scanLine(i)[line] = uchar(value);
            sum += source[size_t(std::min(i + radius + 1, length - 1))] - source[size_t(std::max(i - radius, 0))];
        }
    }
}

QImage shadowImage(QSize shape, qreal cornerRadius, qreal blur, const QColor& colour, qreal ratio)
{
    // Three box passes of about sigma each approximate a Gaussian of that sigma.
    const int sigma = std::max(1, int(std::lround(blur * ratio / 2)));
    const int margin = 3 * sigma;
    QImage mask(int(shape.width() * ratio) + 2 * margin, int(shape.height() * ratio) + 2 * margin,
                QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, shape.width() * ratio, shape.height() * ratio),
                            cornerRadius * ratio, cornerRadius * ratio);
        painter.fillPath(path, Qt::black);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(mask, sigma, true);
        boxBlur(mask, sigma, false);
    }
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawImage(0, 0, mask);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    painter.end();
    tinted.setDevicePixelRatio(ratio);
    return tinted;
}
} // namespace

void paintShadow(QPainter& painter, const QRectF& shape, qreal cornerRadius, qreal blur, QPointF offset,
                 const QColor& colour)
{
    if (shape.isEmpty() || colour.alpha() == 0)
        return;
    static QCache<QString, QImage> cache(64 << 10); // KiB
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size = shape.size().toSize();
    const QString key = QStringLiteral("%1x%2 r%3 b%4 c%5 @%6")
                            .arg(size.width()).arg(size.height()).arg(cornerRadius).arg(blur)
                            .arg(colour.rgba(), 0, 16).arg(ratio);
    QImage* image = cache.object(key);
    if (image == nullptr) {
        image = new QImage(shadowImage(size, cornerRadius, blur, colour, ratio));
        cache.insert(key, image, int(image->sizeInBytes() >> 10) + 1);
    }
    const qreal margin = (image->width() / ratio - size.width()) / 2;
    painter.drawImage(shape.topLeft() + offset - QPointF(margin, margin), *image);
}

} // namespace nimbrel
