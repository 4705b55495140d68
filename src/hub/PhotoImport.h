#pragma once

#include "hub/DeviceFiles.h"
#include "hub/HubContext.h"

namespace nimbrel {

// Copies the phone's photos that were not imported before into "Nimbrel
// Photos" in the received-files folder, oldest first. The mark of what was
// imported is saved when an import starts and after every copied photo, and
// only what really arrived advances it, so photos skipped by a stop or a
// failure are offered again. Copies run on the worker.
class PhotoImport {
public:
    PhotoImport(HubContext& hub, DeviceFiles& files);

    QCoro::Task<> importNewPhotos();
    void cancel();
    QCoro::Task<std::optional<QUrl>> demoPhotoFile(QString assetName, QString photoId);

private:
    QCoro::Task<> run(QString deviceId, QList<PhotoItem> candidates);
    void finish(const std::optional<QString>& folder);
    bool isStillThePhone(const QString& deviceId, quint64 generation) const;
    template <typename Change>
    void changeProgress(Change change);

    HubContext& hub_;
    DeviceFiles& files_;
};

} // namespace nimbrel
