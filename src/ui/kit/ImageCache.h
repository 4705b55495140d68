#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace nimbrel {

// The one cache of decoded pictures. Decodes run on workers, scaled to the
// size they are shown at, refused past an allocation limit (a phone can send a
// picture that claims to be enormous), and the cache holds at most a byte budget.
// A picture of a file that is gone is never asked for again (the phone's
// icons come under fresh names, and their files are dropped as new ones come):
// each decode of a file looks (on the worker) at two of the others' files,
// and the cache lets go of those that went, so they do not fill the budget
// over a day.
class ImageCache : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 cacheBytes = 96ll << 20;
        int decodeMegabytes = 128; // per decode, before scaling
    };

    explicit ImageCache(Limits limits, QObject* parent = nullptr);
    ImageCache() : ImageCache(Limits {}) {}
    ~ImageCache() override;

    // Calls `done` on the main thread with the picture in `file` scaled to fit
    // `displaySize` (device pixels), or a null image when it cannot be read or
    // would pass the limit. Nothing is called once `context` is gone.
    void request(const QString& file, QSize displaySize, QObject* context, std::function<void(QImage)> done);
    // The cached picture, or a null image.
    QImage cached(const QString& file, QSize displaySize) const;

    // The same for a picture held in memory (a photo the phone sent), cut to
    // its centred square `side` device pixels across (smaller ones are not
    // enlarged); kept under the bytes' digest, so equal photos decode once.
    void requestSquare(const QByteArray& bytes, int side, QObject* context, std::function<void(QImage)> done);
    QImage cachedSquare(const QByteArray& bytes, int side) const;
    // A picture held in memory scaled to fit `displaySize` (device pixels),
    // its shape kept (a message's preview).
    void requestFitted(const QByteArray& bytes, QSize displaySize, QObject* context, std::function<void(QImage)> done);

    qint64 cachedBytes() const { return cache_.totalCost(); }
    // Waits for every running decode (tests, shutdown).
    void waitForDecodes() { workers_.waitForDone(); }

private:
    struct Waiter {
        QPointer<QObject> context;
        std::function<void(QImage)> done;
    };
    static QString keyOf(const QString& file, QSize size);
    static QString squareKeyOf(const QByteArray& bytes, int side);
    // Serves a cached picture at once; otherwise queues `done` and answers
    // whether the caller should start the one decode for the key.
    bool serveOrWait(const QString& key, QObject* context, std::function<void(QImage)>& done);
    struct FilePicture {
        QString key;
        QString file;
    };
    // `file` names the file a picture is of, none for a picture held in memory.
    void decodeOnWorker(const QString& key, std::function<QImage()> decode, std::optional<QString> file = {});
    void finish(const QString& key, QImage image, const std::optional<QString>& file);
    void keepOrDrop(const FilePicture& picture, bool stillThere);

    Limits limits_;
    QThreadPool workers_;
    QCache<QString, QImage> cache_;
    QHash<QString, QList<Waiter>> waiting_;
    QList<FilePicture> filePictures_; // the cached pictures of files, in turn
};

} // namespace nimbrel
