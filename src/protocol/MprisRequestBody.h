#pragma once

#include "model/MediaAction.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.mpris.request": one request to the phone's players.
// The phone tests its keys in a fixed order and acts on the first it finds, so
// each request carries one kind of key.
struct MprisRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.mpris.request";

    std::optional<QString> player;
    std::optional<bool> requestPlayerList;
    std::optional<bool> requestNowPlaying;
    std::optional<bool> requestVolume;
    std::optional<QString> action; // "Play", "Pause", "PlayPause", "Next", "Previous", "Stop"
    std::optional<qint64> setVolume;   // 0 to 100
    std::optional<qint64> setPosition; // milliseconds; written as "SetPosition"
    std::optional<QString> albumArtUrl;

    friend bool operator==(const MprisRequestBody&, const MprisRequestBody&) = default;

    static MprisRequestBody playerList();
    static MprisRequestBody nowPlaying(const QString& player);
    static MprisRequestBody albumArt(const QString& player, const QString& url);
    static MprisRequestBody forAction(const QString& player, const MediaAction& action);

    static std::optional<MprisRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
