#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

class QPainter;
class QWidget;

namespace nimbrel {

class ImageCache;
struct ConsolePalette;

// The app's icon of a notification, painted by the view that shows it: the
// file decoded on the image cache's workers at the size it shows, on a
// rounded square; the app's symbol on a chip until then, and for good when
// the file is missing or not a picture. The view is repainted when the
// picture arrives.
class NotificationIcon {
public:
    NotificationIcon(QWidget* view, ImageCache& images, int size);

    void show(const QString& appSymbol, const std::optional<QString>& iconFile);
    bool showsPicture() const { return !picture_.isNull(); }
    // The symbol on the chip while no picture shows.
    const QString& chipSymbol() const { return chipSymbol_; }
    int size() const { return size_; }
    void paint(QPainter& painter, QPoint at, const ConsolePalette& palette) const;

private:
    void showPicture(QImage picture);

    QWidget* view_;
    ImageCache& images_;
    int size_;
    QString symbol_;
    QString chipSymbol_;
    std::optional<QString> file_;
    QImage picture_;
};

} // namespace nimbrel
