#include "ui/kit/NotificationIconGlyph.h"

#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace nimbrel {

NotificationIconGlyph::NotificationIconGlyph(Theme& theme, ImageCache& images, int size, QWidget* parent)
    : ThemedWidget(theme, parent)
    , images_(images)
    , size_(size)
    , chip_(new Chip(theme, QString(), size, std::nullopt, this))
{
    setFixedSize(size, size);
    chip_->setGeometry(0, 0, size, size);
    bind(chip_, [this] { chip_->setTint(ThemedWidget::theme().palette().secondaryText()); });
}

void NotificationIconGlyph::showIcon(const QString& appSymbol, const std::optional<QString>& iconFile)
{
    if (appSymbol == symbol_ && iconFile == file_)
        return;
    if (appSymbol != symbol_) {
        symbol_ = appSymbol;
        // A phone names symbols of its own; one not drawn here is the plain bell.
        chip_->setSymbol(symbols::exists(symbol_) ? symbol_ : QStringLiteral("bell.fill"));
    }
    if (iconFile == file_)
        return;
    file_ = iconFile;
    showPicture(QImage());
    if (!file_)
        return;
    const QSize display = QSize(size_, size_) * devicePixelRatioF();
    const QImage cached = images_.cached(*file_, display);
    if (!cached.isNull()) {
        showPicture(cached);
        return;
    }
    images_.request(*file_, display, this, [this, file = *file_](QImage picture) {
        if (file_ == file)
            showPicture(std::move(picture));
    });
}

void NotificationIconGlyph::showPicture(QImage picture)
{
    picture_ = std::move(picture);
    chip_->setVisible(picture_.isNull());
    update();
}

void NotificationIconGlyph::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath square;
    square.addRoundedRect(QRectF(0, 0, size_, size_), size_ * 0.32, size_ * 0.32);
    painter.setClipPath(square);
    // Filled: the shorter side spans the square, the longer one is cut.
    const QSizeF shown = QSizeF(picture_.size()).scaled(QSizeF(size_, size_), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(QPointF((size_ - shown.width()) / 2, (size_ - shown.height()) / 2), shown), picture_);
}

} // namespace nimbrel
