#include "state/MediaStateReducer.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace nimbrel {

namespace {

constexpr qsizetype artMemory = 32;

template <typename T>
void replaceIfSent(T& field, const std::optional<T>& sent)
{
    if (sent)
        field = *sent;
}

} // namespace

QStringList applyPlayerList(MediaState& media, const QStringList& names, std::optional<bool> supportsAlbumArtPayload)
{
    if (supportsAlbumArtPayload)
        media.supportsAlbumArtPayload = *supportsAlbumArtPayload;

    // Where two players share a name, the earlier stands.
    QHash<QString, qsizetype> known;
    for (qsizetype i = media.players.size() - 1; i >= 0; --i)
        known.insert(media.players[i].name, i);

    QList<MediaPlayer> players;
    QStringList introduced;
    QSet<QString> listed;
    for (const QString& name : names) {
        // A second entry of one name would be a second player with the same identity.
        if (listed.contains(name))
            continue;
        listed.insert(name);
        if (const auto player = known.constFind(name); player != known.constEnd()) {
            players.append(media.players[*player]);
        } else {
            players.append(MediaPlayer {.name = name});
            introduced.append(name);
        }
    }
    media.players = std::move(players);

    if (!media.player(media.currentPlayerName))
        media.currentPlayerName = media.players.isEmpty() ? std::nullopt : std::optional(media.players.first().name);
    return introduced;
}

void applyMediaUpdate(MediaState& media, const MprisUpdateBody& body, double arrival)
{
    if (!body.player)
        return;
    const auto known = std::find_if(media.players.begin(), media.players.end(),
                                    [&](const MediaPlayer& player) { return player.name == *body.player; });
    if (known != media.players.end()) {
        applyMediaUpdate(*known, body, arrival);
    } else {
        MediaPlayer player {.name = *body.player};
        applyMediaUpdate(player, body, arrival);
        media.players.append(std::move(player));
    }
    if (!media.currentPlayerName)
        media.currentPlayerName = body.player;
}

void applyMediaUpdate(MediaPlayer& player, const MprisUpdateBody& body, double arrival)
{
    replaceIfSent(player.title, body.title);
    replaceIfSent(player.artist, body.artist);
    replaceIfSent(player.album, body.album);
    if (body.albumArtUrl)
        player.albumArtUrl = body.albumArtUrl;
    replaceIfSent(player.isPlaying, body.isPlaying);
    replaceIfSent(player.canPlay, body.canPlay);
    replaceIfSent(player.canPause, body.canPause);
    replaceIfSent(player.canGoNext, body.canGoNext);
    replaceIfSent(player.canGoPrevious, body.canGoPrevious);
    replaceIfSent(player.canSeek, body.canSeek);
    if (body.length)
        player.lengthMs = std::max<qint64>(0, *body.length);
    if (body.pos) {
        player.positionMs = std::max<qint64>(0, *body.pos);
        player.positionAsOf = arrival;
    }
    if (body.volume)
        player.volume = std::clamp<qint64>(*body.volume, 0, 100);
}

std::optional<EvictedArt> storeArt(MediaState& media, const QString& url, const QUrl& file)
{
    media.artOrder.removeAll(url);
    media.artOrder.append(url);
    media.resolvedArt.insert(url, file);
    if (media.artOrder.size() <= artMemory)
        return std::nullopt;
    EvictedArt evicted {media.artOrder.takeFirst(), {}};
    evicted.file = media.resolvedArt.take(evicted.url);
    return evicted;
}

} // namespace nimbrel
