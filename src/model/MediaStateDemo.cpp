#include "model/MediaState.h"

namespace nimbrel {

const QList<DemoTrack>& MediaState::demoTracks()
{
    static const QList<DemoTrack> tracks {
        {QStringLiteral("Harbour Lights"), QStringLiteral("Juniper Vale"), QStringLiteral("Low Tide Letters"), 244'000},
        {QStringLiteral("Northbound"), QStringLiteral("The Quiet Orchard"), QStringLiteral("Field Notes"), 327'000},
        {QStringLiteral("Paper Moons"), QStringLiteral("Mara Linden"), QStringLiteral("Small Hours"), 240'000},
    };
    return tracks;
}

const MediaState& MediaState::demo()
{
    static const MediaState state = [] {
        const DemoTrack& first = demoTracks().first();
        const MediaPlayer playing {
            .name = QStringLiteral("Music"),
            .title = first.title,
            .artist = first.artist,
            .album = first.album,
            .isPlaying = true,
            .canPlay = true,
            .canPause = true,
            .canGoNext = true,
            .canGoPrevious = true,
            .canSeek = true,
            .lengthMs = first.lengthMs,
            .positionMs = 63'000,
            .volume = 65,
        };
        return MediaState {
            .players = {playing, MediaPlayer {.name = QStringLiteral("Podcasts")}},
            .currentPlayerName = playing.name,
            .supportsAlbumArtPayload = true,
        };
    }();
    return state;
}

} // namespace nimbrel
