#pragma once

#include <QPainter>
#include <QPixmap>

#include <functional>
#include <optional>
#include <tuple>

namespace nimbrel {

// A picture that changes only with its size, scale and `Key` (the look and
// state it is drawn from), drawn once and then painted as it is: a control's
// rounded face and shadow, which would otherwise be filled and blurred again
// at every paint.
template <typename Key>
class KeptPicture {
public:
    // Paints at the origin what `draw` paints over `size`, drawing it again
    // only when the size, the device's scale or `key` changed.
    void paint(QPainter& painter, QSize size, const Key& key, const std::function<void(QPainter&)>& draw)
    {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        auto now = std::make_tuple(size, ratio, key);
        if (!kept_ || *kept_ != now) {
            picture_ = QPixmap((QSizeF(size) * ratio).toSize());
            picture_.setDevicePixelRatio(ratio);
            picture_.fill(Qt::transparent);
            QPainter into(&picture_);
            draw(into);
            into.end();
            kept_ = std::move(now);
        }
        painter.drawPixmap(QPointF(0, 0), picture_);
    }

private:
    std::optional<std::tuple<QSize, qreal, Key>> kept_;
    QPixmap picture_;
};

} // namespace nimbrel
