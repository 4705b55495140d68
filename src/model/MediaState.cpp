#include "model/MediaState.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nimbrel {

qint64 MediaPlayer::position(double now) const
{
    if (!isPlaying || !positionAsOf)
        return positionMs;
    // Truncated toward zero; a clock that went back (or NaN) counts as no time.
    const double elapsedMs = std::trunc((now - *positionAsOf) * 1000.0);
    const double limit = double(std::numeric_limits<qint64>::max());
    const qint64 elapsed = elapsedMs > 0 ? (elapsedMs >= limit ? std::numeric_limits<qint64>::max() : qint64(elapsedMs)) : 0;
    qint64 position = 0;
    if (qAddOverflow(positionMs, elapsed, &position))
        position = std::numeric_limits<qint64>::max();
    return lengthMs > 0 ? std::min(position, lengthMs) : position;
}

const MediaPlayer* MediaState::player(const std::optional<QString>& name) const
{
    if (!name)
        return nullptr;
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const MediaPlayer& candidate) { return candidate.name == *name; });
    return found == players.end() ? nullptr : &*found;
}

std::optional<QUrl> MediaState::artURL(const MediaPlayer& player) const
{
    if (!player.albumArtUrl || player.albumArtUrl->isEmpty())
        return std::nullopt;
    const auto file = resolvedArt.constFind(*player.albumArtUrl);
    return file == resolvedArt.constEnd() ? std::nullopt : std::optional(*file);
}

QList<MediaArtRequest> MediaState::artRequests() const
{
    QList<MediaArtRequest> requests;
    if (!supportsAlbumArtPayload)
        return requests;
    for (const MediaPlayer& player : players) {
        if (player.albumArtUrl && !player.albumArtUrl->isEmpty() && !resolvedArt.contains(*player.albumArtUrl))
            requests.append({player.name, *player.albumArtUrl});
    }
    return requests;
}

} // namespace nimbrel
