#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace nimbrel {

// One media player of the phone; its identity is `name`.
struct MediaPlayer {
    QString name;
    QString title;  // now playing; empty until reported
    QString artist;
    QString album;
    bool isPlaying = false;
    bool canPlay = false;
    bool canPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;
    bool canSeek = false;
    qint64 lengthMs = 0;   // 0 until reported; never negative
    qint64 positionMs = 0; // as reported at positionAsOf; never negative
    std::optional<double> positionAsOf; // seconds since 1970
    std::optional<qint64> volume;       // 0 to 100
    std::optional<QString> albumArtUrl; // as the phone sent it

    friend bool operator==(const MediaPlayer&, const MediaPlayer&) = default;

    // Where playback is at `now` (seconds since 1970): the phone sends no
    // ticks, so a playing player runs on from its last report, up to its length.
    qint64 position(double now) const;
};

// An album-art download still needed.
struct MediaArtRequest {
    QString player;
    QString url;

    friend bool operator==(const MediaArtRequest&, const MediaArtRequest&) = default;
};

// One row of the demo phone's track table.
struct DemoTrack {
    QString title;
    QString artist;
    QString album;
    qint64 lengthMs = 0;

    friend bool operator==(const DemoTrack&, const DemoTrack&) = default;
};

// What the phone state knows of the phone's media players. A default value is
// the empty state: no players, no art.
struct MediaState {
    QList<MediaPlayer> players;
    std::optional<QString> currentPlayerName;
    bool supportsAlbumArtPayload = false;
    QHash<QString, QUrl> resolvedArt; // album-art address as sent -> downloaded file
    QStringList artOrder;             // the keys of resolvedArt, least recently stored first

    friend bool operator==(const MediaState&, const MediaState&) = default;

    // The first player of that name.
    const MediaPlayer* player(const std::optional<QString>& name) const;
    // The downloaded picture of the player's album art.
    std::optional<QUrl> artURL(const MediaPlayer& player) const;
    // One per player, in order, whose art the phone can send and is not stored.
    QList<MediaArtRequest> artRequests() const;

    // The three tracks the demo phone's media controls step through.
    static const QList<DemoTrack>& demoTracks();
    // The demo phone's players: a playing one on the first track, current,
    // whose position's moment the demo phone stamps, and an idle one.
    static const MediaState& demo();
};

} // namespace nimbrel
