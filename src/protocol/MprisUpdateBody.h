#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.mpris": the phone's player list and the state of one
// player. A malformed field reads as absent; the update itself never fails.
struct MprisUpdateBody {
    static constexpr QStringView packetType = u"kdeconnect.mpris";

    std::optional<QStringList> playerList;
    std::optional<bool> supportAlbumArtPayload;
    std::optional<QString> player;
    std::optional<QString> title;
    std::optional<QString> artist;
    std::optional<QString> album;
    std::optional<bool> isPlaying;
    std::optional<qint64> pos;    // milliseconds
    std::optional<qint64> length; // milliseconds
    std::optional<bool> canPlay;
    std::optional<bool> canPause;
    std::optional<bool> canGoNext;
    std::optional<bool> canGoPrevious;
    std::optional<bool> canSeek;
    std::optional<qint64> volume;
    std::optional<QString> albumArtUrl;
    std::optional<bool> transferringAlbumArt; // the packet's payload is that art

    friend bool operator==(const MprisUpdateBody&, const MprisUpdateBody&) = default;

    static std::optional<MprisUpdateBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
