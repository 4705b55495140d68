#pragma once

#include "base/Clock.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace nimbrel {

// One photo or video on the phone; its identity is `id`.
struct PhotoItem {
    QString id; // "sftp-" and 24 hex digits of the remote path's SHA-256 for browsed items
    QString fileName;
    QDateTime takenAt; // the phone's modification time, or the listing time when it gave none
    bool isVideo = false;
    qint64 byteSize = 0;
    std::optional<QString> demoAssetName; // a demo item's picture among the app's resources
    std::optional<QUrl> thumbnailURL;
    std::optional<QUrl> localURL; // the full-resolution file, once fetched
    bool hasPhoneMtime = false;   // takenAt is the phone's own time, not the listing's

    friend bool operator==(const PhotoItem&, const PhotoItem&) = default;

    // The thumbnail's spoken label: "Video, 1h ago".
    QString caption(const Clock& clock) const;
};

} // namespace nimbrel
