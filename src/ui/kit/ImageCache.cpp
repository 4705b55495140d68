/*
 * Decodes pictures on worker threads and keeps the results within a byte budget. A request is
 * answered from the cache at once or joins the waiters for its key, and the first waiter starts
 * the decode. The worker posts its image back to the cache's own thread, where it is stored and
 * handed to the waiters. The cache, the waiters and the list of file pictures are touched only on
 * that thread, so they need no lock.
 */
#include "ui/kit/ImageCache.h"

#include "ui/kit/CenterSquareCrop.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>

#include <algorithm>
#include <optional>

namespace nimbrel {

namespace {
// The size the reader should decode at, or none when the header claims more
// than the limit allows (or nothing readable): then nothing is allocated.
std::optional<QSize> decodeSize(QImageReader& reader, QSize displaySize, Qt::AspectRatioMode mode, int megabytes)
{
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Judged on the full size at 4 bytes a pixel, in 64 bits so the product cannot overflow an
    // int. With a limit of 128, 8000 by 4000 (128,000,000 bytes) passes 134,217,728, and 8000 by
    // 5000 is refused.
    if (!full.isValid() || qint64(full.width()) * full.height() * 4 > qint64(megabytes) << 20)
        return std::nullopt;
    QSize scaled = full;
    // A picture within `displaySize` both ways keeps its size. Fitted to 400 by 400, 4000 by 3000
    // becomes 400 by 300.
    if (displaySize.isValid() && (full.width() > displaySize.width() || full.height() > displaySize.height()))
        scaled = full.scaled(displaySize, mode);
    // Integer scaling can round a thin side to nothing: 4000 by 2 fitted to 100 by 100 gives 100
    // by 0, raised here to 100 by 1.
    return scaled.expandedTo(QSize(1, 1));
}

QImage decode(const QString& file, QSize displaySize, int megabytes)
{
    QImageReader reader(file);
    const std::optional<QSize> size = decodeSize(reader, displaySize, Qt::KeepAspectRatio, megabytes);
    if (!size)
        return {};
    reader.setScaledSize(*size);
    return reader.read();
}

QImage decodeFitted(QByteArray bytes, QSize displaySize, int megabytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const std::optional<QSize> size = decodeSize(reader, displaySize, Qt::KeepAspectRatio, megabytes);
    if (!size)
        return {};
    reader.setScaledSize(*size);
    return reader.read();
}

QImage decodeSquare(QByteArray bytes, int side, int megabytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Scaled so that the shorter side is the square's; the longer one is cut.
    const std::optional<QSize> size =
        decodeSize(reader, QSize(side, side), Qt::KeepAspectRatioByExpanding, megabytes);
    if (!size)
        return {};
    reader.setScaledSize(*size);
    QImage square = centerSquareCrop(reader.read());
    if (square.width() > side)
        square = square.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return square;
}
} // namespace

ImageCache::ImageCache(Limits limits, QObject* parent)
    : QObject(parent)
    , limits_(limits)
    , cache_(limits.cacheBytes)
{
    // Qt's own guard for every reader, whatever size a header claims.
    QImageReader::setAllocationLimit(limits_.decodeMegabytes);
    // Half the cores, from one to four threads: 1 core gives 1, 4 give 2, 16 give 4.
    workers_.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
}

ImageCache::~ImageCache()
{
    // Drops the jobs not yet started, then waits for the running ones, which still use `this` to
    // post their result.
    workers_.clear();
    workers_.waitForDone();
}

QString ImageCache::keyOf(const QString& file, QSize size)
{
    return file + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height());
}

QImage ImageCache::cached(const QString& file, QSize displaySize) const
{
    const QImage* image = cache_.object(keyOf(file, displaySize));
    return image ? *image : QImage();
}

QString ImageCache::squareKeyOf(const QByteArray& bytes, int side)
{
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("sha256:") + QString::fromLatin1(digest) + QStringLiteral("@square") + QString::number(side);
}

QImage ImageCache::cachedSquare(const QByteArray& bytes, int side) const
{
    const QImage* image = cache_.object(squareKeyOf(bytes, side));
    return image ? *image : QImage();
}

// On a hit `done` runs before this returns. On a miss it is moved into the queue: of three
// requests for one key, the first gets true and the others false.
bool ImageCache::serveOrWait(const QString& key, QObject* context, std::function<void(QImage)>& done)
{
    if (const QImage* image = cache_.object(key)) {
        done(*image);
        return false;
    }
    auto& waiters = waiting_[key];
    waiters.append({context, std::move(done)});
    return waiters.size() == 1; // one decode serves every waiter
}

void ImageCache::decodeOnWorker(const QString& key, std::function<QImage()> decode, std::optional<QString> file)
{
    // A picture of a file looks at two of the others; the disk is read on the worker.
    QList<FilePicture> looked;
    if (file) {
        for (int taken = 0; taken < 2 && !filePictures_.isEmpty(); ++taken)
            looked.append(filePictures_.takeFirst());
    }
    // The job works on its own copies; `looked` is out of `filePictures_` until keepOrDrop decides
    // on it.
    workers_.start([this, key, decode = std::move(decode), file = std::move(file), looked = std::move(looked)] {
        QImage image = decode();
        QList<bool> stillThere;
        for (const FilePicture& picture : looked)
            stillThere.append(QFileInfo::exists(picture.file));
        QMetaObject::invokeMethod(
            this,
            [this, key, image = std::move(image), file, looked, stillThere]() mutable {
                // Must come before finish: an old entry may carry the key just decoded, and a
                // failed check on it would then remove the new picture.
                for (qsizetype i = 0; i < looked.size(); ++i)
                    keepOrDrop(looked[i], stillThere[i]);
                finish(key, std::move(image), file);
            },
            Qt::QueuedConnection);
    });
}

void ImageCache::request(const QString& file, QSize displaySize, QObject* context, std::function<void(QImage)> done)
{
    const QString key = keyOf(file, displaySize);
    if (!serveOrWait(key, context, done))
        return;
    const int megabytes = limits_.decodeMegabytes;
    decodeOnWorker(key, [file, displaySize, megabytes] { return decode(file, displaySize, megabytes); }, file);
}

void ImageCache::requestSquare(const QByteArray& bytes, int side, QObject* context, std::function<void(QImage)> done)
{
    const QString key = squareKeyOf(bytes, side);
    if (!serveOrWait(key, context, done))
        return;
    const int megabytes = limits_.decodeMegabytes;
    decodeOnWorker(key, [bytes, side, megabytes] { return decodeSquare(bytes, side, megabytes); });
}

void ImageCache::requestFitted(const QByteArray& bytes, QSize displaySize, QObject* context,
                               std::function<void(QImage)> done)
{
    // The suffix keeps fitted pictures apart from squares of the same bytes, and one fitted size
    // from another.
    const QString key = squareKeyOf(bytes, 0) + QStringLiteral("@fit") + QString::number(displaySize.width()) + u'x' +
                        QString::number(displaySize.height());
    if (!serveOrWait(key, context, done))
        return;
    const int megabytes = limits_.decodeMegabytes;
    decodeOnWorker(key, [bytes, displaySize, megabytes] { return decodeFitted(bytes, displaySize, megabytes); });
}

// A null image is not cached, but its waiters are still taken and called; left queued, they would
// stop any later request for the key from starting a decode.
void ImageCache::finish(const QString& key, QImage image, const std::optional<QString>& file)
{
    if (!image.isNull()) {
        const qint64 bytes = image.sizeInBytes();
        // A picture larger than the whole budget reaches its waiters but is not kept.
        if (bytes <= limits_.cacheBytes && cache_.insert(key, new QImage(image), bytes) && file) {
            // A key can still be listed from before its picture was evicted, so the old entry goes
            // first.
            filePictures_.removeIf([&](const FilePicture& picture) { return picture.key == key; });
            filePictures_.append({key, *file});
        }
    }
    // Taken out before the calls, as a callback may request the same key again and change
    // `waiting_`.
    const QList<Waiter> waiters = waiting_.take(key);
    for (const Waiter& waiter : waiters) {
        if (waiter.context)
            waiter.done(image);
    }
}

// Survivors rejoin at the end, so the checks go round: A, B, C, D becomes C, D, A, B after one
// decode has looked at A and B.
void ImageCache::keepOrDrop(const FilePicture& picture, bool stillThere)
{
    if (!stillThere)
        cache_.remove(picture.key);
    else if (cache_.contains(picture.key) // else the budget let it go already
             && std::none_of(filePictures_.begin(), filePictures_.end(),
                             [&](const FilePicture& queued) { return queued.key == picture.key; }))
        filePictures_.append(picture);
}

} // namespace nimbrel
