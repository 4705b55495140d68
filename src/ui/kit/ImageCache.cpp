#include "ui/kit/ImageCache.h"

#include <QImageReader>
#include <QMetaObject>

namespace nimbrel {

namespace {
QImage decode(const QString& file, QSize displaySize, int megabytes)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() * 4 > qint64(megabytes) << 20)
        return {};
    QSize scaled = full;
    if (displaySize.isValid() && (full.width() > displaySize.width() || full.height() > displaySize.height()))
        scaled = full.scaled(displaySize, Qt::KeepAspectRatio);
    reader.setScaledSize(scaled.expandedTo(QSize(1, 1)));
    return reader.read();
}
} // namespace

ImageCache::ImageCache(Limits limits, QObject* parent)
    : QObject(parent)
    , limits_(limits)
    , cache_(limits.cacheBytes)
{
    // Qt's own guard for every reader, whatever size a header claims.
    QImageReader::setAllocationLimit(limits_.decodeMegabytes);
    workers_.setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
}

ImageCache::~ImageCache()
{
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

void ImageCache::request(const QString& file, QSize displaySize, QObject* context, std::function<void(QImage)> done)
{
    const QString key = keyOf(file, displaySize);
    if (const QImage* image = cache_.object(key)) {
        done(*image);
        return;
    }
    auto& waiters = waiting_[key];
    waiters.append({context, std::move(done)});
    if (waiters.size() > 1)
        return; // one decode serves every waiter
    const int megabytes = limits_.decodeMegabytes;
    workers_.start([this, file, displaySize, megabytes, key] {
        QImage image = decode(file, displaySize, megabytes);
        QMetaObject::invokeMethod(this, [this, key, image = std::move(image)]() mutable { finish(key, std::move(image)); },
                                  Qt::QueuedConnection);
    });
}

void ImageCache::finish(const QString& key, QImage image)
{
    if (!image.isNull()) {
        const qint64 bytes = image.sizeInBytes();
        if (bytes <= limits_.cacheBytes)
            cache_.insert(key, new QImage(image), bytes);
    }
    const QList<Waiter> waiters = waiting_.take(key);
    for (const Waiter& waiter : waiters) {
        if (waiter.context)
            waiter.done(image);
    }
}

} // namespace nimbrel
