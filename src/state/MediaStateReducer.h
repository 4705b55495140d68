#pragma once

#include "model/MediaState.h"
#include "protocol/MprisUpdateBody.h"

#include <QStringList>
#include <QUrl>

#include <optional>

// Folding the phone's media packets into the media state.
namespace nimbrel {

// The phone's list of players: players keep their state when listed again,
// unlisted ones go, a name listed twice counts once. Answers the listed names
// that had no player, for asking what each plays. An absent flag leaves
// `supportsAlbumArtPayload` as it is.
QStringList applyPlayerList(MediaState& media, const QStringList& names, std::optional<bool> supportsAlbumArtPayload);

// One player's report (nothing without `player`): fields the body carries
// replace the player's, a player not listed yet is added at the end, and the
// first player reported becomes current. `arrival` is seconds since 1970.
void applyMediaUpdate(MediaState& media, const MprisUpdateBody& body, double arrival);
void applyMediaUpdate(MediaPlayer& player, const MprisUpdateBody& body, double arrival);

struct EvictedArt {
    QString url;
    QUrl file; // for the caller to delete

    friend bool operator==(const EvictedArt&, const EvictedArt&) = default;
};

// Remembers a downloaded picture as the newest; beyond 32 the least recently
// stored one is forgotten and answered.
std::optional<EvictedArt> storeArt(MediaState& media, const QString& url, const QUrl& file);

} // namespace nimbrel
