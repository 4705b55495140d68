#include "state/DeviceFeatureState.h"

#include "state/MediaStateReducer.h"

namespace nimbrel {

// The player list before the single player's fields, the comparison after
// both, and the pruning against the updated players.
MprisOutcome DeviceFeatureState::applyMpris(const MprisUpdateBody& body, const QDateTime& now)
{
    MprisOutcome outcome;
    if (body.playerList)
        outcome.playersNeedingNowPlaying = applyPlayerList(media, *body.playerList, body.supportAlbumArtPayload);
    if (body.player)
        applyMediaUpdate(media, body, double(now.toMSecsSinceEpoch()) / 1000.0);
    if (lastMedia != media) {
        lastMedia = media;
        outcome.snapshot = media;
    }
    if (body.playerList)
        outcome.prunedNotifications = pruneMediaPlayerNotifications();
    return outcome;
}

} // namespace nimbrel
