#include "ui/kit/KeptDrawing.h"

#include <QPainter>
#include <QPixmapCache>

namespace nimbrel {

QPixmap keptDrawing(const QString& look, QSize size, qreal ratio, const std::function<void(QPainter&)>& draw)
{
    // Whole numbers only: a key is made at every paint, and a double's text costs more than the look of it.
    const QString key = look + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height()) + u'*'
                        + QString::number(qRound(ratio * 1000));
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return kept;
    kept = QPixmap((QSizeF(size) * ratio).toSize());
    kept.setDevicePixelRatio(ratio);
    kept.fill(Qt::transparent);
    {
        QPainter painter(&kept);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QPixmapCache::insert(key, kept);
    return kept;
}

} // namespace nimbrel
