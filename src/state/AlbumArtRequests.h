#pragma once

#include "state/MediaStateReducer.h"

#include <QSet>

namespace nimbrel {

// The album art asked of the phone in one pairing, so that each picture is
// asked for once; art forgotten by the 32-picture memory may be asked again.
class AlbumArtRequests {
public:
    // The candidates not asked for yet (in order, each URL once), from now on counted as asked.
    QList<MediaArtRequest> takeUnrequested(const QList<MediaArtRequest>& candidates);

    // A transfer that was refused or failed: the art may be asked for again.
    void forget(const QString& url);
    void clear();

    // Stores a downloaded picture in `media`. The picture it pushes out of the
    // memory is forgotten here too, so a player still showing it asks again.
    // Answers the pushed-out file, for the caller to delete.
    std::optional<QUrl> store(MediaState& media, const QString& url, const QUrl& file);

private:
    QSet<QString> requested_;
};

} // namespace nimbrel
