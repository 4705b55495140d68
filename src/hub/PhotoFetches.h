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
    // The photo's local file, fetched first when needed; a local file that is
    // gone counts as none.
    QCoro::Task<PhotoFileResult> materializePhotoFile(PhotoItem item);

    void photosUpdated(const PhotoLibrary& library);
    void thumbnailReady(const QString& photoId, const QUrl& url);
    void fileReady(const QString& photoId, const QUrl& url);
    void fileFailed(const QString& photoId);

    // Ends every fetch; its waiters learn `disconnected`.
    void reset();

private:
    // Whether the item's local file is still there; one that is gone is dropped from the library.
    QCoro::Task<bool> keepsLocalFile(PhotoItem item);
    QCoro::Task<> startThumbnailFetch(PhotoItem item);
    void failAllWaiters(PhotoFetchError error);
    void resolveWaiters(const QString& photoId, const PhotoFileResult& result);
    void setFetchState(const QString& photoId, std::optional<PhotoFetchState> fetch);

    HubContext& hub_;
};

} // namespace nimbrel
