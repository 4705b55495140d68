#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace nimbrel {

// Where the demo phone's photos, received files and attachments are written
// as files for opening, saving, importing and dragging: a private folder of
// fresh name in the app's cache folder, so nothing of it sits at a name
// another user could take first. The views ask for it while the transport
// purges it, so any thread may use it.
class DemoFolder {
public:
    // Purges the folders that earlier runs left behind.
    explicit DemoFolder(QString cacheFolder);
    DemoFolder(const DemoFolder&) = delete;
    DemoFolder& operator=(const DemoFolder&) = delete;

    // The folder (0700), made when none is at hand; nothing when it cannot be made.
    std::optional<QString> path();
    // The file of that plain name in the folder, written from `bytes` on first
    // use and kept; nothing when it cannot be written. `bytes` may encode:
    // call it on a worker.
    std::optional<QString> file(const QString& name, const std::function<QByteArray()>& bytes);
    // The demo photo's JPEG file, named after the photo.
    std::optional<QString> photoFile(const QString& assetName, const QString& photoId);
    // Deletes the folder with everything in it; the next `path` is a new one.
    void purge();

private:
    void purgeLocked();

    QMutex mutex_;
    const QString cacheFolder_;
    QString current_; // empty while there is none
};

} // namespace nimbrel
