/*
 * Builds media requests for the phone and converts them to and from JSON. The factories fill only
 * the fields of one request and leave the others absent, which keeps keys of another kind out of
 * the packet. forAction turns a MediaAction into such a body through the same helpers, and toJson
 * then writes the fields. decode goes the other way and has to use the same key names.
 */
#include "protocol/MprisRequestBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

#include <algorithm>

namespace nimbrel {

namespace {

// Only a starting point: the caller adds the field that says what is asked of the player.
MprisRequestBody forPlayer(const QString& player)
{
    MprisRequestBody body;
    body.player = player;
    return body;
}

MprisRequestBody command(const QString& player, QString action)
{
    MprisRequestBody body = forPlayer(player);
    body.action = std::move(action);
    return body;
}

} // namespace

// The one factory without a player, since the list concerns all of them.
MprisRequestBody MprisRequestBody::playerList()
{
    MprisRequestBody body;
    body.requestPlayerList = true;
    return body;
}

MprisRequestBody MprisRequestBody::nowPlaying(const QString& player)
{
    // State and volume are asked for together, so one packet refreshes both.
    MprisRequestBody body = forPlayer(player);
    body.requestNowPlaying = true;
    body.requestVolume = true;
    return body;
}

MprisRequestBody MprisRequestBody::albumArt(const QString& player, const QString& url)
{
    MprisRequestBody body = forPlayer(player);
    body.albumArtUrl = url;
    return body;
}

MprisRequestBody MprisRequestBody::forAction(const QString& player, const MediaAction& action)
{
    using namespace media_action;
    // std::visit needs a call operator for each alternative of MediaAction, so a new action has to
    // be given one here. The visitor holds the player by reference, which is fine because it does
    // not outlive this call.
    struct Visitor {
        const QString& player;
        MprisRequestBody operator()(const SetVolume& a) const
        {
            MprisRequestBody body = forPlayer(player);
            // Keeps the volume in the range of the protocol: 130 is sent as 100 and -5 as 0.
            body.setVolume = std::clamp<qint64>(a.value, 0, 100);
            return body;
        }
        MprisRequestBody operator()(const Seek& a) const
        {
            MprisRequestBody body = forPlayer(player);
            // A seek to before the start, say -2000 ms, goes to 0. There is no upper bound,
            // because the track's length is not known here.
            body.setPosition = std::max<qint64>(a.toMs, 0);
            return body;
        }
        MprisRequestBody operator()(const Play&) const { return command(player, QStringLiteral("Play")); }
        MprisRequestBody operator()(const Pause&) const { return command(player, QStringLiteral("Pause")); }
        MprisRequestBody operator()(const PlayPause&) const { return command(player, QStringLiteral("PlayPause")); }
        MprisRequestBody operator()(const Next&) const { return command(player, QStringLiteral("Next")); }
        MprisRequestBody operator()(const Previous&) const { return command(player, QStringLiteral("Previous")); }
        MprisRequestBody operator()(const Stop&) const { return command(player, QStringLiteral("Stop")); }
        // Refresh is not a player command; it sends the now-playing request instead of an action
        // key.
        MprisRequestBody operator()(const Refresh&) const { return nowPlaying(player); }
    };
    return std::visit(Visitor {player}, action);
}

std::optional<MprisRequestBody> MprisRequestBody::decode(const QJsonObject& object)
{
    BodyReader reader(object);
    // The values fill the members by position, so their order must match the declaration; swapping
    // two of the same type would still compile. All reads finish before checked runs, so it can
    // judge them together. The volume and position limits of forAction are not applied here.
    return reader.checked(MprisRequestBody {reader.optionalText(u"player"), reader.optionalFlag(u"requestPlayerList"),
                                            reader.optionalFlag(u"requestNowPlaying"), reader.optionalFlag(u"requestVolume"),
                                            reader.optionalText(u"action"), reader.optionalInteger(u"setVolume"),
                                            reader.optionalInteger(u"SetPosition"), reader.optionalText(u"albumArtUrl")});
}

QJsonObject MprisRequestBody::toJson() const
{
    QJsonObject object;
    json::insertPresent(object, u"player", player);
    json::insertPresent(object, u"requestPlayerList", requestPlayerList);
    json::insertPresent(object, u"requestNowPlaying", requestNowPlaying);
    json::insertPresent(object, u"requestVolume", requestVolume);
    json::insertPresent(object, u"action", action);
    json::insertPresent(object, u"setVolume", setVolume);
    // This key starts with a capital S, unlike the others, and decode reads the same spelling;
    // JSON keys are case-sensitive, so both must stay alike.
    json::insertPresent(object, u"SetPosition", setPosition);
    json::insertPresent(object, u"albumArtUrl", albumArtUrl);
    return object;
}

} // namespace nimbrel
