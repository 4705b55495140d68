/*
 * Draws one square photo or video cell that opens on a click and can be dragged out as a file. The
 * picture is loaded for the cell's size in device pixels, from the demo pictures or the image
 * cache, and an answer for another size is dropped. A drag has two halves: mouseMoveEvent() asks
 * for a file through dragOut, and fileArrived() starts the drag if the button is still down. The
 * pressed_, dragged_ and awaitingFile_ flags carry that state between the calls.
 */
#include "ui/files/PhotoThumbnail.h"

#include "transport/DemoPhotoPicture.h"
#include "ui/kit/ImageCache.h"
#include "ui/kit/KeyActions.h"
#include "ui/kit/KeyboardFocusCue.h"
#include "ui/kit/KitSpinner.h"
#include "ui/kit/Layout.h"
#include "ui/kit/Symbols.h"

#include <QCache>
#include <QDrag>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

#include <cmath>

namespace nimbrel {

namespace {
constexpr qreal radius = 6;

// Scales until the shorter edge equals side, then cuts out the middle. A 400 by 300 picture at
// side 100 becomes 133 by 100 and is cut from x = 16.
QImage cropped(const QImage& picture, int side)
{
    const QImage filled = picture.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    return filled.copy((filled.width() - side) / 2, (filled.height() - side) / 2, side, side);
}
} // namespace

// A picture already made is handed to done before this returns, with the lock held, so done must
// not call back into this function. Otherwise a pool thread makes it and done runs later on the
// application's thread, unless context has been destroyed by then.
void PhotoThumbnail::demoPicture(const QString& assetName, int side, QObject* context, std::function<void(QImage)> done)
{
    static QMutex mutex;
    // Holds up to 64 pictures. The side is part of the key, so one asset at 120 and at 240 makes
    // two entries.
    static QCache<QString, QImage> made(64);
    const QString key = assetName + u'@' + QString::number(side);
    {
        QMutexLocker lock(&mutex);
        if (const QImage* image = made.object(key)) {
            done(*image);
            return;
        }
    }
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([assetName, side, key, guard, done = std::move(done)] {
        const QImage picture = cropped(demoPhotoPicture(assetName), side);
        {
            QMutexLocker lock(&mutex);
            // The cache owns the new image and deletes it on eviction. The copy shares its pixels,
            // so picture stays valid for done.
            made.insert(key, new QImage(picture));
        }
        QMetaObject::invokeMethod(qApp, [guard, done, picture] {
            if (guard)
                done(picture);
        }, Qt::QueuedConnection);
    });
}

PhotoThumbnail::PhotoThumbnail(Theme& theme, ImageCache& images, const Clock& clock, PhotoItem item,
                               std::function<std::optional<PhotoFetchState>()> fetchState, Actions actions,
                               Observable<std::optional<QString>>* focus, QWidget* parent)
    : ThemedWidget(theme, parent)
    , images_(images)
    , item_(std::move(item))
    , fetchState_(std::move(fetchState))
    , actions_(std::move(actions))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(item_.caption(clock));
    thumbnailKeyActions(this, [this] { actions_.open(); }, [this] { actions_.save(); });
    bindFocus(this, focus, item_.id);
    // fetchState_ is called inside the binding, so a change in what it reads updates the spinner,
    // tooltip and overlay together. Once made, the spinner is hidden and shown again, not made
    // anew.
    bind(this, [this, &theme] {
        fetch_ = fetchState_();
        const bool downloading = fetch_ == PhotoFetchState::downloading;
        if (downloading && !spinner_) { // made only for the cells that wait, not for every cell
            spinner_ = new KitSpinner(theme, tr("Loading"), 16, 2, this);
            spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
        }
        if (spinner_)
            layout::setShown(spinner_, downloading);
        setToolTip(tooltipText());
        update();
    });
}

void PhotoThumbnail::setItem(const PhotoItem& item)
{
    const bool newPicture = item.thumbnailURL != item_.thumbnailURL || item.demoAssetName != item_.demoAssetName;
    item_ = item;
    if (newPicture) {
        // Without this reset loadPicture() would return early, as the cell's size hasn't changed.
        loadedSide_ = 0;
        loadPicture();
    }
}

QString PhotoThumbnail::tooltipText() const
{
    if (fetch_ == PhotoFetchState::downloading)
        return tr("Loading…");
    if (fetch_ == PhotoFetchState::failed)
        return tr("Couldn’t load - click to retry");
    return (item_.isVideo ? tr("Video - click to play") : tr("Photo - click to open")) + tr(", or drag to the file manager to save");
}

// The first load starts here too, since the constructor asks for no picture. The spinner is in no
// layout and has to be centred by hand.
void PhotoThumbnail::resizeEvent(QResizeEvent* event)
{
    ThemedWidget::resizeEvent(event);
    if (spinner_)
        spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
    loadPicture();
}

void PhotoThumbnail::loadPicture()
{
    // Rounded up to whole device pixels: a cell 121 wide and 130 high at a ratio of 1.5 gives
    // 181.5, so 182.
    const int side = int(std::ceil(std::min(width(), height()) * devicePixelRatioF()));
    if (side <= 0 || side == loadedSide_)
        return;
    // Set before the request, because demoPicture() may call show at once and show compares
    // against it. It also keeps a second call at the same size from asking again.
    loadedSide_ = side;
    const auto show = [this, side](QImage image) {
        if (side != loadedSide_)
            return;
        // A null image is kept as it is, and paintEvent() then draws the placeholder glyph.
        picture_ = image.isNull() ? image : cropped(image, side);
        update();
    };
    if (item_.demoAssetName) {
        demoPicture(*item_.demoAssetName, side, this, show);
        return;
    }
    if (!item_.thumbnailURL)
        return;
    // Fitted into three sides' worth, so that the crop to the square has what it needs.
    images_.request(item_.thumbnailURL->toLocalFile(), QSize(side * 3, side * 3), this, show);
}

void PhotoThumbnail::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal side = std::min(width(), height());
    // The square is centred in whatever space the cell has: 120 by 100 puts it at x = 10.
    const QRectF tile((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath shape;
    shape.addRoundedRect(tile, radius, radius);
    const bool dark = look().palette.dark;
    painter.fillPath(shape, dark ? whiteAt(0.08) : blackAt(0.04));
    painter.save();
    painter.setClipPath(shape);
    const qreal ratio = devicePixelRatioF();
    if (!picture_.isNull()) {
        painter.drawImage(tile, picture_);
    } else {
        const QPixmap glyph = symbols::pixmap(item_.isVideo ? QStringLiteral("film") : QStringLiteral("photo"),
                                              dark ? whiteAt(0.38) : blackAt(0.36), 22, ratio);
        painter.drawPixmap(QPointF(tile.center().x() - 11, tile.center().y() - 11), glyph);
    }
    // Any fetch state darkens the picture, a download as well as a failure; only a failure adds
    // the retry arrow.
    if (fetch_)
        painter.fillRect(tile, blackAt(0.35));
    if (fetch_ == PhotoFetchState::failed) {
        const QPixmap retry = symbols::pixmap(QStringLiteral("arrow.clockwise"), Qt::white, 16, ratio);
        painter.drawPixmap(QPointF(tile.center().x() - 8, tile.center().y() - 8), retry);
    }
    // Lifts the rounded clip, so the badge and the focus ring are drawn whole.
    painter.restore();
    if (item_.isVideo) {
        const QRectF badge(tile.left() + 5, tile.bottom() - 5 - 17, 17, 17);
        painter.setPen(Qt::NoPen);
        painter.setBrush(blackAt(0.55));
        painter.drawEllipse(badge);
        const QPixmap play = symbols::pixmap(QStringLiteral("play.fill"), Qt::white, 9, ratio);
        painter.drawPixmap(QPointF(badge.center().x() - 4, badge.center().y() - 4.5), play);
    }
    if (cue_.shows())
        paintFocusRing(painter, tile, radius, look().accent);
}

void PhotoThumbnail::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return ThemedWidget::mousePressEvent(event);
    pressed_ = true;
    dragged_ = false;
    pressedAt_ = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
}

// Without a dragOut action the press stays a click however far the pointer moves. The distance is
// the straight line from the press: 3 across and 4 down count as 5.
void PhotoThumbnail::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || dragged_ || !actions_.dragOut)
        return;
    const QPointF moved = event->position() - QPointF(pressedAt_);
    if (std::hypot(moved.x(), moved.y()) <= dragDistance)
        return;
    // Both flags are set before the call, so that a file delivered from within dragOut is
    // accepted. dragged_ also keeps the release from opening the photo, even if no file ever
    // comes.
    dragged_ = true;
    awaitingFile_ = true;
    actions_.dragOut();
}

void PhotoThumbnail::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return ThemedWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // The user let go before the file was ready, so fileArrived() will ignore it.
    awaitingFile_ = false;
    if (!dragged_)
        actions_.open();
}

void PhotoThumbnail::fileArrived(const QString& dragFile)
{
    if (!awaitingFile_)
        return;
    awaitingFile_ = false;
    // The real button state is asked as well, since the release may have gone to another window.
    if (pressed_ && (QGuiApplication::mouseButtons() & Qt::LeftButton))
        startDrag(dragFile);
}

void PhotoThumbnail::startDrag(const QString& file)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(file)});
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (!picture_.isNull()) {
        // Scaled to 64 logical pixels: at a ratio of 2 that is 128 real ones, which the ratio set
        // below brings back to 64.
        QPixmap picture = QPixmap::fromImage(picture_.scaled(64 * devicePixelRatioF(), 64 * devicePixelRatioF(),
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture.setDevicePixelRatio(devicePixelRatioF());
        drag->setPixmap(picture);
    }
    pressed_ = false; // the drag takes the release
    // Blocks until the drop or its cancelling. Copy is the only action offered, so a target isn't
    // invited to move the file.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

QMenu* PhotoThumbnail::makeMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* save = menu->addAction(QIcon(symbols::pixmap(QStringLiteral("square.and.arrow.down"),
                                                          look().palette.primaryText(), 14, devicePixelRatioF())),
                                    tr("Save a Copy…"));
    connect(save, &QAction::triggered, this, [this] { actions_.save(); });
    return menu;
}

void PhotoThumbnail::contextMenuEvent(QContextMenuEvent* event)
{
    makeMenu()->popup(event->globalPos());
}

} // namespace nimbrel
