/*
 * Converts the phone's media state between JSON and a record of optional fields. decode reads each
 * key on its own and passes no verdict on the whole, so one bad field does not cost the others.
 * toJson mirrors it key by key, and a key added to one has to be added to the other.
 */
#include "protocol/MprisUpdateBody.h"

#include "protocol/BodyReader.h"
#include "protocol/BodyWriter.h"

namespace nimbrel {

// The result holds a value for any object, even an empty one, which gives a body with all fields
// absent. Callers therefore have to test the fields they need instead of relying on the optional.
std::optional<MprisUpdateBody> MprisUpdateBody::decode(const QJsonObject& object)
{
    const BodyReader reader(object);
    // The readers fill the members by position, so this order has to follow the declaration.
    // Neighbours of one type, such as title, artist and album or the run of can flags, could be
    // swapped without a compile error.
    return MprisUpdateBody {reader.tolerantTextList(u"playerList"),
                            reader.tolerantFlag(u"supportAlbumArtPayload"),
                            reader.lenientText(u"player"),
                            reader.lenientText(u"title"),
                            reader.lenientText(u"artist"),
                            reader.lenientText(u"album"),
                            reader.tolerantFlag(u"isPlaying"),
                            reader.lenientInteger(u"pos"),
                            reader.lenientInteger(u"length"),
                            reader.tolerantFlag(u"canPlay"),
                            reader.tolerantFlag(u"canPause"),
                            reader.tolerantFlag(u"canGoNext"),
                            reader.tolerantFlag(u"canGoPrevious"),
                            reader.tolerantFlag(u"canSeek"),
                            reader.lenientInteger(u"volume"),
                            reader.lenientText(u"albumArtUrl"),
                            reader.tolerantFlag(u"transferringAlbumArt")};
}

QJsonObject MprisUpdateBody::toJson() const
{
    // Absent differs from false or zero: a pos of 0 is a real position and isPlaying false a real
    // state, while an absent field says nothing about the player.
    QJsonObject object;
    json::insertPresent(object, u"playerList", playerList);
    json::insertPresent(object, u"supportAlbumArtPayload", supportAlbumArtPayload);
    json::insertPresent(object, u"player", player);
    json::insertPresent(object, u"title", title);
    json::insertPresent(object, u"artist", artist);
    json::insertPresent(object, u"album", album);
    json::insertPresent(object, u"isPlaying", isPlaying);
    json::insertPresent(object, u"pos", pos);
    json::insertPresent(object, u"length", length);
    json::insertPresent(object, u"canPlay", canPlay);
    json::insertPresent(object, u"canPause", canPause);
    json::insertPresent(object, u"canGoNext", canGoNext);
    json::insertPresent(object, u"canGoPrevious", canGoPrevious);
    json::insertPresent(object, u"canSeek", canSeek);
    json::insertPresent(object, u"volume", volume);
    json::insertPresent(object, u"albumArtUrl", albumArtUrl);
    json::insertPresent(object, u"transferringAlbumArt", transferringAlbumArt);
    return object;
}

} // namespace nimbrel
