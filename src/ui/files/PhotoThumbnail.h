#pragma once

#include "base/Observation.h"
#include "model/PhotoFetchState.h"
#include "model/PhotoItem.h"
#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/ThemedWidget.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <optional>

class QMenu;

namespace nimbrel {

class Clock;
class ImageCache;

// One square of the photo grid: the photo's thumbnail (decoded on a worker
// at tile size), a play badge on videos, and the state of the full-size
// fetch. A click or Space opens it, Ctrl+S or the menu saves a copy, and a
// drag past 10 points drags the file out (asking for it first when it is not
// here yet; a release after such a drag is no click).
class PhotoThumbnail : public ThemedWidget {
    Q_OBJECT
public:
    static constexpr qreal dragDistance = 10;

    struct Actions {
        std::function<void()> open;
        std::function<void()> save;
        // Asks for the photo's file for a drag; the pane answers through `fileArrived`.
        std::function<void()> dragOut;
    };

    PhotoThumbnail(Theme& theme, ImageCache& images, const Clock& clock, PhotoItem item,
                   std::function<std::optional<PhotoFetchState>()> fetchState, Actions actions,
                   Observable<std::optional<QString>>* focus, QWidget* parent = nullptr);

    const PhotoItem& item() const { return item_; }
    // The same photo as the phone now lists it (a thumbnail or the file arrived).
    void setItem(const PhotoItem& item);
    QString tooltipText() const;
    QMenu* makeMenu();
    bool showsPicture() const { return !picture_.isNull(); }
    // True between a drag gesture that waits for the file and the button's release.
    bool awaitsDragFile() const { return awaitingFile_; }
    // The pane has the file for a drag this cell asked for: the drag begins
    // when the button is still held, else nothing happens.
    void fileArrived(const QString& dragFile);

    // A demo photo's picture at `side` device pixels, drawn on a worker and kept.
    static void demoPicture(const QString& assetName, int side, QObject* context, std::function<void(QImage)> done);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {96, 96}; }

private:
    void loadPicture();
    void startDrag(const QString& file);

    ImageCache& images_;
    PhotoItem item_;
    std::function<std::optional<PhotoFetchState>()> fetchState_;
    Actions actions_;
    std::optional<PhotoFetchState> fetch_;
    QImage picture_;
    int loadedSide_ = 0;
    QPoint pressedAt_;
    bool pressed_ = false;
    bool dragged_ = false;
    bool awaitingFile_ = false;
    QWidget* spinner_ = nullptr;
    KeyboardFocusCue cue_ {this};
};

} // namespace nimbrel
