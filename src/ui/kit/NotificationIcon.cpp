/*
 * Chooses between a picture and a symbol chip for a view and paints the choice. show() settles the
 * symbol first, then takes the picture from the cache or requests it; either way it arrives
 * through showPicture(), which repaints the view.
 */
#include "ui/kit/NotificationIcon.h"

#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ConsolePalette.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace nimbrel {

NotificationIcon::NotificationIcon(QWidget* view, ImageCache& images, int size)
    : view_(view)
    , images_(images)
    , size_(size)
{
}

void NotificationIcon::show(const QString& appSymbol, const std::optional<QString>& iconFile)
{
    // An empty chipSymbol_ means nothing was shown yet, so a first call goes through even when its
    // arguments equal the default members.
    if (appSymbol == symbol_ && iconFile == file_ && !chipSymbol_.isEmpty())
        return;
    if (appSymbol != symbol_ || chipSymbol_.isEmpty()) {
        symbol_ = appSymbol;
        // A phone names symbols of its own; one not drawn here is the plain bell.
        chipSymbol_ = symbols::exists(symbol_) ? symbol_ : QStringLiteral("bell.fill");
        view_->update();
    }
    if (iconFile == file_)
        return;
    file_ = iconFile;
    // The previous file's picture goes at once, so it cannot stand for the new file while that
    // loads.
    showPicture(QImage());
    if (!file_)
        return;
    // In device pixels: a size of 20 at a ratio of 1.5 asks for 30 by 30.
    const QSize display = QSize(size_, size_) * view_->devicePixelRatioF();
    const QImage cached = images_.cached(*file_, display);
    if (!cached.isNull()) {
        showPicture(cached);
        return;
    }
    // The answer may come after show() has moved to another file, so the one captured here is
    // compared first.
    images_.request(*file_, display, view_, [this, file = *file_](QImage picture) {
        if (file_ == file)
            showPicture(std::move(picture));
    });
}

void NotificationIcon::showPicture(QImage picture)
{
    picture_ = std::move(picture);
    view_->update();
}

void NotificationIcon::paint(QPainter& painter, QPoint at, const ConsolePalette& palette) const
{
    if (picture_.isNull()) {
        paintChip(painter, at, chipSymbol_, size_, palette.secondaryText(), palette.dark, view_->devicePixelRatioF());
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(at, QSizeF(size_, size_));
    QPainterPath rounded;
    rounded.addRoundedRect(square, size_ * 0.32, size_ * 0.32);
    painter.setClipPath(rounded, Qt::IntersectClip);
    // Filled: the shorter side spans the square, the longer one is cut.
    const QSizeF shown = QSizeF(picture_.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
    // An 80 by 40 picture in a size of 20 is drawn 40 by 20, losing 10 at each side.
    painter.drawImage(QRectF(square.center() - QPointF(shown.width() / 2, shown.height() / 2), shown), picture_);
    painter.restore();
}

} // namespace nimbrel
