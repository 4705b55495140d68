#pragma once

#include "model/MediaState.h"
#include "model/PhoneNotification.h"
#include "protocol/MprisUpdateBody.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace nimbrel {

// What one media packet leaves the transport to do. The album art still to
// fetch is the media state's own reading of the new `media`.
struct MprisOutcome {
    std::optional<MediaState> snapshot; // absent when equal to the state last published
    QStringList playersNeedingNowPlaying;
    std::optional<QList<PhoneNotification>> prunedNotifications; // only after a player list dropped some

    friend bool operator==(const MprisOutcome&, const MprisOutcome&) = default;
};

} // namespace nimbrel
