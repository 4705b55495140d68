#include "ui/kit/Shadow.h"

#include <QCache>
#include <QImage>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nimbrel {

namespace {
// One pass of a box blur along each row, the line read before it is written.
void blurRows(QImage& image, int radius)
{
    const int width = image.width();
    const int span = 2 * radius + 1;
    std::vector<uchar> source(static_cast<size_t>(width));
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        std::copy(line, line + width, source.begin());
        int sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += source[size_t(std::clamp(i, 0, width - 1))];
        for (int x = 0; x < width; ++x) {
            line[x] = uchar(sum / span);
            sum += source[size_t(std::min(x + radius + 1, width - 1))] - source[size_t(std::max(x - radius, 0))];
        }
    }
}

// The same down each column, with a running sum per column, so that every
// step reads and writes whole rows in order rather than one byte per row.
void blurColumns(QImage& image, int radius)
{
    const int width = image.width();
    const int height = image.height();
    const int span = 2 * radius + 1;
    const QImage source = image.copy();
    const auto row = [&source, height](int y) { return source.constScanLine(std::clamp(y, 0, height - 1)); };
    std::vector<int> sums(size_t(width), 0);
    for (int i = -radius; i <= radius; ++i) {
        const uchar* line = row(i);
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += line[x];
    }
    for (int y = 0; y < height; ++y) {
        uchar* out = image.scanLine(y);
        const uchar* entering = row(y + radius + 1);
        const uchar* leaving = row(y - radius);
        for (int x = 0; x < width; ++x) {
            out[x] = uchar(sums[size_t(x)] / span);
            sums[size_t(x)] += entering[x] - leaving[x];
        }
    }
}

// Where a column (or row) of the whole shadow is taken from in one whose
// straight middle is `cut` shorter: the same within `reach` of either end,
// the middle's first one in between, where every one is alike.
int sourceLine(int line, int reach, int cut)
{
    if (line <= reach)
        return line;
    return line <= reach + cut ? reach : line - cut;
}

QImage shadowImage(QSize shape, qreal cornerRadius, qreal blur, const QColor& colour, qreal ratio)
{
    // Three box passes of about sigma each approximate a Gaussian of that sigma.
    const int sigma = std::max(1, int(std::lround(blur * ratio / 2)));
    const int margin = 3 * sigma;
    const QSize whole(int(shape.width() * ratio) + 2 * margin, int(shape.height() * ratio) + 2 * margin);
    // Away from the corners by more than the blur reaches, every column of a
    // side is alike, and so is every row: a shape with short straight sides
    // is blurred, and the whole shadow repeats their middle. A large panel's
    // shadow then costs about what a button's does.
    const int reach = int(std::ceil(cornerRadius * ratio)) + 1 + 2 * margin;
    const int cutWidth = std::max(0, whole.width() - (2 * reach + 1));
    const int cutHeight = std::max(0, whole.height() - (2 * reach + 1));
    QImage mask(whole.width() - cutWidth, whole.height() - cutHeight, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(margin, margin, shape.width() * ratio - cutWidth, shape.height() * ratio - cutHeight),
                            cornerRadius * ratio, cornerRadius * ratio);
        painter.fillPath(path, Qt::black);
    }
    for (int pass = 0; pass < 3; ++pass) {
        blurRows(mask, sigma);
        blurColumns(mask, sigma);
    }
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter painter(&tinted);
        painter.drawImage(0, 0, mask);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(tinted.rect(), colour);
    }
    QImage shadow(whole, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < whole.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(tinted.constScanLine(sourceLine(y, reach, cutHeight)));
        auto* to = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        if (cutWidth == 0) {
            std::copy(from, from + whole.width(), to);
            continue;
        }
        std::copy(from, from + reach + 1, to);
        std::fill(to + reach + 1, to + reach + 1 + cutWidth, from[reach]);
        std::copy(from + reach + 1, from + tinted.width(), to + reach + 1 + cutWidth);
    }
    shadow.setDevicePixelRatio(ratio);
    return shadow;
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
