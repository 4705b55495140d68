#pragma once

#include <QMutex>
#include <QString>

#include <optional>

namespace nimbrel {

// Where the demo's photos are written as files for opening, saving and
// dragging: a private folder of fresh name in the app's cache folder, so
// nothing of it sits at a name another user could take first. The views ask
// for it while the transport purges it, so any thread may use it.
class DemoPhotoFolder {
public:
    // Purges the folders that earlier runs left behind.
    explicit DemoPhotoFolder(QString cacheFolder);
    DemoPhotoFolder(const DemoPhotoFolder&) = delete;
    DemoPhotoFolder& operator=(const DemoPhotoFolder&) = delete;

    // The folder (0700), made when none is at hand; nothing when it cannot be made.
    std::optional<QString> path();
    // The demo photo's JPEG file in the folder, written on first use and kept;
    // nothing when it cannot be written. Encodes: call it on a worker.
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
