/*
 * Encodes a text as a QR image once, at construction, and paints it enlarged on a white tile.
 * Painting keeps the enlarged pixmap until the size in device pixels changes, and draws a symbol
 * when the encoding gave a null image.
 */
#include "ui/pairing/InstallQr.h"

#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <memory>

namespace nimbrel {

namespace {
constexpr qreal tileRadius = 6;
constexpr int symbolPadding = 10;
} // namespace

InstallQr::InstallQr(const QString& text, int side, QWidget* parent)
    : QWidget(parent)
    , code_(codeImage(text))
    , side_(side)
{
    setFixedSize(side, side);
}

// Version 0 lets the library pick the smallest code that holds the bytes. A text too long for any
// code yields a null image, and the deleter frees the code on every return.
QImage InstallQr::codeImage(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code || code->width <= 0)
        return {};
    const int width = code->width;
    QImage image(width + 2 * quietModules, width + 2 * quietModules, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < width; ++y) {
        // Rows are reached through scanLine because QImage pads them to 4 bytes: 21 modules make
        // an image 25 pixels wide with 28 bytes a row. The offsets put module 0,0 at pixel 2,2.
        uchar* line = image.scanLine(y + quietModules) + quietModules;
        for (int x = 0; x < width; ++x) {
            // The lowest bit of each module marks it dark.
            if (code->data[y * width + x] & 1)
                line[x] = 0;
        }
    }
    return image;
}

void InstallQr::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(tile, tileRadius, tileRadius);
    painter.fillPath(shape, Qt::white);

    const qreal ratio = devicePixelRatioF();
    if (!code_.isNull()) {
        // As large as the tile allows; the code's own quiet zone keeps it
        // clear of the edge. Nearest-neighbour keeps every module sharp.
        const int device = int(side_ * ratio) - 2;
        // With side 120 at ratio 2 the code is 238 device pixels, drawn 1 in from each edge. The
        // image is square, so its width alone tells whether the cached copy still fits.
        if (scaled_.width() != device) {
            scaled_ = QPixmap::fromImage(code_.scaled(device, device, Qt::KeepAspectRatio, Qt::FastTransformation));
            scaled_.setDevicePixelRatio(ratio);
        }
        // Placed on whole device pixels too, so that nothing is blended.
        const qreal at = 1 / ratio;
        painter.drawPixmap(QPointF(at, at), scaled_);
    } else {
        const int points = side_ - 2 * symbolPadding;
        painter.drawPixmap(QPointF(symbolPadding, symbolPadding), symbols::pixmap(QStringLiteral("qrcode"), Qt::black, points, ratio));
    }
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.08f), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

} // namespace nimbrel
