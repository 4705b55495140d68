#include "hub/PhotoFetches.h"

#include <QFileInfo>

namespace nimbrel {

using namespace std::chrono_literals;

namespace {
constexpr auto photoFileTimeout = 60s;

template <typename Change>
void changeItem(Observable<PhotoLibrary>& photos, const QString& photoId, Change change)
{
    const QList<PhotoItem>& items = photos.peek().items;
    const auto found = std::find_if(items.begin(), items.end(), [&](const PhotoItem& item) { return item.id == photoId; });
    if (found == items.end())
        return;
    const qsizetype index = found - items.begin();
    photos.modify([&](PhotoLibrary& library) { change(library.items[index]); });
}
} // namespace

PhotoFetches::PhotoFetches(HubContext& hub)
    : hub_(hub)
{
}

QCoro::Task<> PhotoFetches::requestThumbnail(PhotoItem item)
{
    HubState& state = hub_.state;
    if (item.demoAssetName || item.isVideo || item.thumbnailURL || state.requestedThumbnailIds.peek().contains(item.id))
        co_return;
    state.requestedThumbnailIds.modify([&](auto& ids) { ids.insert(item.id); });
    if (state.inFlightThumbnailCount.peek() < maxThumbnailsInFlight) {
        auto fetching = startThumbnailFetch(item);
        co_await fetching;
    } else {
        state.pendingThumbnailQueue.modify([&](auto& queue) { queue.append(item); });
    }
}

QCoro::Task<> PhotoFetches::startThumbnailFetch(PhotoItem item)
{
    HubState& state = hub_.state;
    state.inFlightThumbnailCount.set(state.inFlightThumbnailCount.peek() + 1);
    auto fetching = hub_.phone.command(device_command::FetchRemoteThumbnail {item.id});
    co_await fetching;
    state.inFlightThumbnailCount.set(state.inFlightThumbnailCount.peek() - 1);
    if (state.pendingThumbnailQueue.peek().isEmpty())
        co_return;
    PhotoItem next = state.pendingThumbnailQueue.peek().first();
    state.pendingThumbnailQueue.modify([](auto& queue) { queue.removeFirst(); });
    startThumbnailFetch(std::move(next)); // runs on by itself; this fetch is done
}

QCoro::Task<bool> PhotoFetches::keepsLocalFile(PhotoItem item)
{
    if (!item.localURL)
        co_return false;
    auto checking = hub_.worker.run<bool>([path = item.localURL->toLocalFile()] { return QFileInfo(path).isFile(); });
    if (co_await checking)
        co_return true;
    // Cleared from the cache: the photo counts as not fetched, so asking again fetches it.
    changeItem(hub_.state.photos, item.id, [&](PhotoItem& listed) {
        if (listed.localURL == item.localURL)
            listed.localURL.reset();
    });
    co_return false;
}

QCoro::Task<> PhotoFetches::fetchPhotoFile(PhotoItem item)
{
    HubState& state = hub_.state;
    auto checking = keepsLocalFile(item);
    if (co_await checking)
        co_return;
    if (state.photoFileFetchState.peek().value(item.id, PhotoFetchState::failed) == PhotoFetchState::downloading)
        co_return;
    setFetchState(item.id, PhotoFetchState::downloading);
    state.photoFileFetchTimeouts.erase(item.id);
    auto fetching = hub_.phone.command(device_command::FetchRemoteFile {item.id});
    co_await fetching;
    // Counted from the command's return: on the phone transport the result has come by then.
    const QString photoId = item.id;
    state.photoFileFetchTimeouts[photoId] = hub_.clock.schedule(photoFileTimeout, &hub_.owner, [this, photoId] {
        if (hub_.state.photoFileFetchState.peek().value(photoId, PhotoFetchState::failed) != PhotoFetchState::downloading)
            return;
        setFetchState(photoId, PhotoFetchState::failed);
        resolveWaiters(photoId, PhotoFetchError::timedOut);
    });
}

QCoro::Task<PhotoFileResult> PhotoFetches::materializePhotoFile(PhotoItem item)
{
    const QList<PhotoItem>& items = hub_.state.photos.peek().items;
    const auto listed = std::find_if(items.begin(), items.end(), [&](const PhotoItem& other) { return other.id == item.id; });
    PhotoItem current = listed != items.end() ? *listed : item;
    auto checking = keepsLocalFile(current);
    if (co_await checking)
        co_return *current.localURL;
    current.localURL.reset();
    OneShot<PhotoFileResult> waiter;
    hub_.state.photoFileWaiters[current.id].append(waiter);
    fetchPhotoFile(current);
    const PhotoFileResult result = co_await waiter;
    co_return result;
}

void PhotoFetches::photosUpdated(const PhotoLibrary& library)
{
    HubState& state = hub_.state;
    state.photos.set(library);
    state.requestedThumbnailIds.set({});
    state.pendingThumbnailQueue.set({});
    state.photoFileFetchTimeouts.clear();
    state.photoFileFetchState.set({});
    failAllWaiters(PhotoFetchError::superseded);
}

void PhotoFetches::thumbnailReady(const QString& photoId, const QUrl& url)
{
    changeItem(hub_.state.photos, photoId, [&](PhotoItem& item) { item.thumbnailURL = url; });
}

void PhotoFetches::fileReady(const QString& photoId, const QUrl& url)
{
    hub_.state.photoFileFetchTimeouts.erase(photoId);
    setFetchState(photoId, std::nullopt);
    resolveWaiters(photoId, url);
    if (hub_.state.connectedDevice.peek())
        changeItem(hub_.state.photos, photoId, [&](PhotoItem& item) { item.localURL = url; });
}

void PhotoFetches::fileFailed(const QString& photoId)
{
    hub_.state.photoFileFetchTimeouts.erase(photoId);
    if (hub_.state.photoFileFetchState.peek().value(photoId, PhotoFetchState::failed) == PhotoFetchState::downloading)
        setFetchState(photoId, PhotoFetchState::failed);
    resolveWaiters(photoId, PhotoFetchError::failed);
}

void PhotoFetches::reset()
{
    HubState& state = hub_.state;
    state.photoFileFetchTimeouts.clear();
    state.photoFileFetchState.set({});
    failAllWaiters(PhotoFetchError::disconnected);
}

void PhotoFetches::failAllWaiters(PhotoFetchError error)
{
    // The table is emptied before anyone resumes, so a caller that asks again is registered afresh.
    const auto waiters = std::exchange(hub_.state.photoFileWaiters, {});
    for (const auto& list : waiters) {
        for (OneShot<PhotoFileResult> waiter : list)
            waiter.deliver(error);
    }
}

void PhotoFetches::resolveWaiters(const QString& photoId, const PhotoFileResult& result)
{
    const QList<OneShot<PhotoFileResult>> waiters = hub_.state.photoFileWaiters.take(photoId);
    for (OneShot<PhotoFileResult> waiter : waiters)
        waiter.deliver(result);
}

void PhotoFetches::setFetchState(const QString& photoId, std::optional<PhotoFetchState> fetch)
{
    hub_.state.photoFileFetchState.modify([&](auto& fetches) {
        if (fetch)
            fetches[photoId] = *fetch;
        else
            fetches.remove(photoId);
    });
}

} // namespace nimbrel
