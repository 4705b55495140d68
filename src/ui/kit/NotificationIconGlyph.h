#pragma once

#include "ui/kit/ThemedWidget.h"

#include <QImage>
#include <QString>

#include <optional>

namespace nimbrel {

class Chip;
class ImageCache;

// The app's icon of a notification, decoded on the image cache's workers at
// the size it shows, on a rounded square; the app's symbol on a chip until
// then, and for good when the file is missing or not a picture.
class NotificationIconGlyph : public ThemedWidget {
    Q_OBJECT
public:
    NotificationIconGlyph(Theme& theme, ImageCache& images, int size, QWidget* parent = nullptr);

    void showIcon(const QString& appSymbol, const std::optional<QString>& iconFile);
    bool showsPicture() const { return !picture_.isNull(); }
    QSize sizeHint() const override { return {size_, size_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicture(QImage picture);

    ImageCache& images_;
    int size_;
    Chip* chip_;
    QString symbol_;
    std::optional<QString> file_;
    QImage picture_;
};

} // namespace nimbrel
