#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QImage>

#include <optional>
#include <utility>

namespace nimbrel {

// A square that a picture fills (its aspect kept, what overflows cut off),
// with rounded corners; until there is a picture, or when there is none, a
// fill (plain, or a gradient from the top-leading to the bottom-trailing
// corner) with a symbol in its middle. A caller's photo, a track's album art.
class PictureTile : public ThemedWidget {
    Q_OBJECT
public:
    struct Face {
        int size = 30;
        qreal radius = 0;
        std::optional<QColor> from; // none: the accent
        std::optional<QColor> to;   // none: a plain fill
        QString symbol;             // none when empty
        int symbolPoints = 0;
        QColor symbolColour;
    };

    PictureTile(Theme& theme, Face face, QWidget* parent = nullptr);

    // Scaled once to the size on screen, not on every paint.
    void setPicture(const QImage& picture);
    // Until there is a picture, a chip of `symbol` in `tint` in place of the fill.
    void setChip(const QString& symbol, const QColor& tint);
    bool showsPicture() const { return !picture_.isNull(); }
    QSize sizeHint() const override { return {face_.size, face_.size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Face face_;
    std::optional<std::pair<QString, QColor>> chip_;
    QImage picture_;
    QImage scaled_; // at the device pixels it fills
    int scaledFor_ = 0;
};

} // namespace nimbrel
