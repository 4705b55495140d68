#pragma once

#include "hub/HubContext.h"

namespace nimbrel {

// Thumbnails (at most four asked of the phone at once, the rest queued) and
// full-size files (one request per photo at a time, each with a 60 s
// time-out) of the phone's photos, and the callers waiting for a file.
class PhotoFetches {
public:
    static constexpr qint64 maxThumbnailsInFlight = 4;

    explicit PhotoFetches(HubContext& hub);

    QCoro::Task<> requestThumbnail(PhotoItem item);
    QCoro::Task<> fetchPhotoFile(PhotoItem item);
    // The photo's local file, fetched first when needed.
    QCoro::Task<PhotoFileResult> materializePhotoFile(PhotoItem item);

    void photosUpdated(const PhotoLibrary& library);
    void thumbnailReady(const QString& photoId, const QUrl& url);
    void fileReady(const QString& photoId, const QUrl& url);
    void fileFailed(const QString& photoId);

    // Ends every fetch; its waiters learn `disconnected`.
    void reset();

private:
    QCoro::Task<> startThumbnailFetch(PhotoItem item);
    void failAllWaiters(PhotoFetchError error);
    void resolveWaiters(const QString& photoId, const PhotoFileResult& result);
    void setFetchState(const QString& photoId, std::optional<PhotoFetchState> fetch);

    HubContext& hub_;
};

} // namespace nimbrel
