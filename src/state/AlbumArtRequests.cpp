/*
 * Keeps the set of picture URLs already asked for, adding to it as requests are handed out and
 * removing from it when a picture must become available for asking again.
 */
#include "state/AlbumArtRequests.h"

namespace nimbrel {

QList<MediaArtRequest> AlbumArtRequests::takeUnrequested(const QList<MediaArtRequest>& candidates)
{
    QList<MediaArtRequest> fresh;
    for (const MediaArtRequest& candidate : candidates) {
        if (requested_.contains(candidate.url))
            continue;
        // Marked inside the loop, so a URL that occurs twice in one list is handed out once.
        requested_.insert(candidate.url);
        fresh.append(candidate);
    }
    return fresh;
}

void AlbumArtRequests::forget(const QString& url)
{
    requested_.remove(url);
}

void AlbumArtRequests::clear()
{
    requested_.clear();
}

std::optional<QUrl> AlbumArtRequests::store(MediaState& media, const QString& url, const QUrl& file)
{
    const auto evicted = storeArt(media, url, file);
    if (!evicted)
        return std::nullopt;
    forget(evicted->url);
    return evicted->file;
}

} // namespace nimbrel
