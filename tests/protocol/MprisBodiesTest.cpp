/*
 * Pins how media player state is read from JSON and how player commands are written to it. Updates
 * are decoded leniently: a malformed field becomes an empty optional while its neighbours survive,
 * and a decoded update must come through toJson and a second decode unchanged. Commands run the
 * other way, from an action value through forAction to a body that is compared as a whole JSON
 * object, so an extra key fails as surely as a missing one.
 */
#include "protocol/MprisRequestBody.h"
#include "protocol/MprisUpdateBody.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;

TEST(MprisBodies, ReadsACompleteStateAsThePhoneWritesIt)
{
    const auto update = MprisUpdateBody::decode(jsonObject(
        R"({"player":"Spotify","title":"Song","artist":"Band","album":"","nowPlaying":"Band - Song","albumArtUrl":"kdeconnect://x",)"
        R"("pos":61000,"length":180000,"volume":55,"isPlaying":true,"canPlay":true,"canPause":true,"canGoNext":false,)"
        R"("canGoPrevious":false,"canSeek":true})"));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->player, QStringLiteral("Spotify"));
    // An empty album is a value that is present. Had it been read as absent, the optional would be
    // nullopt and this comparison with an empty string would fail.
    EXPECT_EQ(update->album, QString());
    EXPECT_EQ(update->pos, 61000);
    EXPECT_EQ(update->canGoNext, false);
    EXPECT_EQ(update->playerList, std::nullopt);
    EXPECT_EQ(MprisUpdateBody::decode(update->toJson()), update);
}

TEST(MprisBodies, MalformedFieldsReadAsAbsent)
{
    struct Case { const char* pos; std::optional<qint64> read; };
    // Numeric strings count as numbers, and a fraction is cut off, not rounded: 1500.9 gives 1500
    // with or without quotes. 1e40 is far above the qint64 maximum of about 9.2e18, so it has to
    // read as absent instead of being converted.
    for (const Case& c : {Case {R"("1500")", 1500}, Case {"1500.9", 1500}, Case {R"("1500.9")", 1500},
                          Case {R"("-3")", -3}, Case {R"("abc")", std::nullopt}, Case {"true", std::nullopt},
                          Case {"1e40", std::nullopt}}) {
        // The table text goes in raw, so its own quotes decide whether JSON sees a string or a
        // number.
        const QByteArray body = "{\"pos\":" + QByteArray(c.pos) + "}";
        EXPECT_EQ(MprisUpdateBody::decode(jsonObject(body.constData()))->pos, c.read) << c.pos;
    }
    const auto odd = MprisUpdateBody::decode(jsonObject(
        R"({"isPlaying":"true","canSeek":1,"playerList":["a",null],"artist":7,"title":{},"supportAlbumArtPayload":true})"));
    ASSERT_TRUE(odd);
    // Flags are strict, so neither "true" nor 1 counts, while a text field still turns the number
    // 7 into "7".
    EXPECT_EQ(odd->isPlaying, std::nullopt);
    EXPECT_EQ(odd->canSeek, std::nullopt);
    // One null entry discards the whole list; a shortened list would pass for a complete one.
    EXPECT_EQ(odd->playerList, std::nullopt);
    EXPECT_EQ(odd->artist, QStringLiteral("7"));
    EXPECT_EQ(odd->title, std::nullopt);
    EXPECT_EQ(odd->supportAlbumArtPayload, true);
}

TEST(MprisBodies, EachActionBecomesItsRequest)
{
    const QString p = QStringLiteral("VLC");
    using namespace media_action;
    // Volume is clamped to 0..100, so 150 becomes 100 and -5 becomes 0. Seek is raised to 0 when
    // negative, and 90000 passes through unchanged.
    EXPECT_EQ(MprisRequestBody::forAction(p, SetVolume {150}).toJson(), jsonObject(R"({"player":"VLC","setVolume":100})"));
    EXPECT_EQ(MprisRequestBody::forAction(p, SetVolume {-5}).toJson(), jsonObject(R"({"player":"VLC","setVolume":0})"));
    EXPECT_EQ(MprisRequestBody::forAction(p, Seek {-1}).toJson(), jsonObject(R"({"player":"VLC","SetPosition":0})"));
    EXPECT_EQ(MprisRequestBody::forAction(p, Seek {90000}).toJson(), jsonObject(R"({"player":"VLC","SetPosition":90000})"));
    EXPECT_EQ(MprisRequestBody::forAction(p, PlayPause {}).toJson(), jsonObject(R"({"player":"VLC","action":"PlayPause"})"));
    EXPECT_EQ(MprisRequestBody::forAction(p, Previous {}).action, QStringLiteral("Previous"));
    // Refresh sets two request flags and writes no "action" key.
    EXPECT_EQ(MprisRequestBody::forAction(p, Refresh {}).toJson(),
              jsonObject(R"({"player":"VLC","requestNowPlaying":true,"requestVolume":true})"));

    EXPECT_EQ(MprisRequestBody::playerList().toJson(), jsonObject(R"({"requestPlayerList":true})"));
    EXPECT_EQ(MprisRequestBody::albumArt(p, QStringLiteral("kdeconnect://a")).toJson(),
              jsonObject(R"({"player":"VLC","albumArtUrl":"kdeconnect://a"})"));
    // Requests read strictly: the string "5" fails the whole body, although an update accepts
    // "1500" for pos.
    EXPECT_EQ(MprisRequestBody::decode(jsonObject(R"({"setVolume":"5"})")), std::nullopt);
}
