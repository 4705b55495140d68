#pragma once

#include "model/MediaState.h"
#include "model/PhoneNotification.h"
#include "protocol/MprisUpdateBody.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace nimbrel {

// The media state's own operations on one packet, which live with the media
// state; the phone state runs them in the order a packet needs.
class MprisSteps {
public:
    virtual ~MprisSteps() = default;
    // Takes the phone's player list; answers the names that had no player before.
    virtual QStringList applyPlayerList(MediaState& media, const QStringList& names,
                                        std::optional<bool> supportsAlbumArtPayload) const = 0;
    // Takes one player's fields, as of `arrival` (seconds since 1970).
    virtual void apply(MediaState& media, const MprisUpdateBody& body, double arrival) const = 0;
};

// What one media packet leaves the transport to do. The album art still to
// fetch is the media state's own reading of the new `media`.
struct MprisOutcome {
    std::optional<MediaState> snapshot; // absent when equal to the state last published
    QStringList playersNeedingNowPlaying;
    std::optional<QList<PhoneNotification>> prunedNotifications; // only after a player list dropped some

    friend bool operator==(const MprisOutcome&, const MprisOutcome&) = default;
};

} // namespace nimbrel
