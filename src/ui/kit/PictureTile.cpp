/*
 * Paints a fixed square showing one of three things: the picture, else a chip, else a fill with an
 * optional symbol. The setters store state and ask for a repaint, and paintEvent chooses afresh
 * each time, so a picture hides a chip set earlier and a null picture brings it back. The scaled
 * copy is made on the first paint that needs it and kept until the picture or the pixel size
 * changes.
 */
#include "ui/kit/PictureTile.h"

#include "ui/kit/AccessibleRole.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/Symbols.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace nimbrel {

PictureTile::PictureTile(Theme& theme, Face face, QWidget* parent)
    : ThemedWidget(theme, parent)
    , face_(std::move(face))
{
    setFixedSize(face_.size, face_.size);
    setAccessibleRole(this, QAccessible::Graphic);
}

void PictureTile::setPicture(const QImage& picture)
{
    // Equal keys mean the same image data, so the scaled copy stays good; null over null returns
    // here too.
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    // Must be cleared by hand: scaledFor_ still matches when just the picture changes.
    scaled_ = QImage();
    update();
}

void PictureTile::setChip(const QString& symbol, const QColor& tint)
{
    chip_ = std::pair(symbol, tint);
    update();
}

void PictureTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (picture_.isNull() && chip_) {
        paintChip(painter, QPointF(0, 0), chip_->first, face_.size, chip_->second, look().palette.dark,
                  devicePixelRatioF());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(0, 0, face_.size, face_.size);
    QPainterPath shape;
    shape.addRoundedRect(square, face_.radius, face_.radius);
    painter.setClipPath(shape);
    if (!picture_.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // Rounded up so the edge is covered: 30 at a ratio of 1.25 is 37.5, hence 38 pixels.
        const int pixels = int(std::ceil(face_.size * ratio));
        if (scaled_.isNull() || scaledFor_ != pixels) {
            scaledFor_ = pixels;
            scaled_ = picture_.scaled(pixels, pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            scaled_.setDevicePixelRatio(ratio);
        }
        const QSizeF shown = scaled_.deviceIndependentSize();
        // The overflow is split evenly: a picture shown 60 wide in a tile of 30 starts at -15, and
        // the clip cuts both ends.
        painter.drawImage(QPointF((face_.size - shown.width()) / 2, (face_.size - shown.height()) / 2), scaled_);
        return;
    }
    const QColor from = face_.from.value_or(look().accent);
    if (face_.to) {
        QLinearGradient fill(square.topLeft(), square.bottomRight());
        if (layoutDirection() == Qt::RightToLeft)
            fill = QLinearGradient(square.topRight(), square.bottomLeft());
        fill.setColorAt(0, from);
        fill.setColorAt(1, *face_.to);
        painter.fillRect(square, fill);
    } else {
        painter.fillRect(square, from);
    }
    if (face_.symbol.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QPixmap symbol = symbols::pixmap(face_.symbol, face_.symbolColour, face_.symbolPoints, ratio);
    const QSizeF shown = symbol.deviceIndependentSize();
    painter.drawPixmap(QPointF((face_.size - shown.width()) / 2, (face_.size - shown.height()) / 2), symbol);
}

} // namespace nimbrel
