/*
 * Follows the phone's media players from the first player-list request to album art and remote
 * control. The phone names its players, the computer asks for their details, and state packets
 * fold into MediaUpdated events. Art named in a state packet is requested once and arrives as a
 * payload, then appears in resolvedArt as a local file. In the other direction, MediaControl
 * commands turn into request packets. Each test first passes the requests that follow pairing, so
 * that later reads see its own traffic.
 */
#include "PairedPhoneFixture.h"

#include <QFile>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;
namespace ma = media_action;

namespace {

const QString request = QStringLiteral("kdeconnect.mpris.request");
const QString player = QStringLiteral("Music");

class Media : public PairedPhoneFixture {
protected:
    // Two reports built here differ just in art address and position, so a test can use the
    // position to tell which one was handled last.
    QByteArray state(const QString& artUrl, qint64 position = 0) const
    {
        return phonePacket(QStringLiteral("kdeconnect.mpris"),
                           {{QStringLiteral("player"), player}, {QStringLiteral("title"), QStringLiteral("Song")},
                            {QStringLiteral("artist"), QStringLiteral("Band")}, {QStringLiteral("album"), QStringLiteral("LP")},
                            {QStringLiteral("albumArtUrl"), artUrl}, {QStringLiteral("pos"), position},
                            {QStringLiteral("length"), 180000}, {QStringLiteral("isPlaying"), true},
                            {QStringLiteral("volume"), 50}, {QStringLiteral("canPlay"), true},
                            {QStringLiteral("canPause"), true}, {QStringLiteral("canGoNext"), true},
                            {QStringLiteral("canGoPrevious"), true}, {QStringLiteral("canSeek"), true}});
    }
    std::optional<MediaState> latestMedia() const
    {
        // Each MediaUpdated carries the media state as a whole, so the last one is enough. The
        // result is empty until the first has come.
        const QList<de::MediaUpdated> updates = eventsOf<de::MediaUpdated>();
        return updates.isEmpty() ? std::nullopt : std::optional(updates.last().media);
    }
};

} // namespace

TEST_F(Media, PlayersAreAskedForOnTheNewLinkThreeTimes)
{
    pass(5s);
    const QList<QJsonObject> asked = phoneReadsAll(request);
    // phoneReadsAll gives the packet bodies, so they compare directly with the expected objects.
    // Comparing the whole list also fixes the count at three.
    EXPECT_EQ(asked, QList<QJsonObject>(3, QJsonObject {{QStringLiteral("requestPlayerList"), true}}));
}

TEST_F(Media, PlayersAreFollowedAndTheirArtFetchedOnce)
{
    pass(5s);
    phoneReadsAll(request); // the player-list requests
    phoneSends(phonePacket(QStringLiteral("kdeconnect.mpris"),
                           {{QStringLiteral("playerList"), QJsonArray {player}},
                            {QStringLiteral("supportAlbumArtPayload"), true}}));
    const std::optional<QJsonObject> details = phoneReads(request);
    ASSERT_TRUE(details);
    // phoneReads gives the whole packet, so the body has to be taken out first, unlike with
    // phoneReadsAll.
    EXPECT_EQ(details->value(QStringLiteral("body")).toObject(),
              (QJsonObject {{QStringLiteral("player"), player}, {QStringLiteral("requestNowPlaying"), true},
                            {QStringLiteral("requestVolume"), true}}));

    const QString art = QStringLiteral("kdeconnect://album/1");
    // Two reports naming the art before it came: asked for once.
    phoneSends(state(art) + state(art, 1000));
    // This takes the first art request. A second one would stay unread on the link and turn up in
    // the phoneReadsAll at the end.
    const std::optional<QJsonObject> artAsked = phoneReads(request);
    ASSERT_TRUE(artAsked);
    EXPECT_EQ(artAsked->value(QStringLiteral("body")).toObject(),
              (QJsonObject {{QStringLiteral("player"), player}, {QStringLiteral("albumArtUrl"), art}}));
    ASSERT_TRUE(latestMedia());
    EXPECT_EQ(latestMedia()->players.value(0).title, QStringLiteral("Song"));

    QByteArray jpeg("\xFF\xD8\xFF\xE0");
    jpeg += payloadBytes(0, 4096);
    auto offer = phoneAnnounces(QStringLiteral("kdeconnect.mpris"),
                                {{QStringLiteral("player"), player}, {QStringLiteral("albumArtUrl"), art},
                                 {QStringLiteral("transferringAlbumArt"), true}},
                                {.content = jpeg});
    ASSERT_TRUE(offer);
    // The art is filed under the address the phone used, and its value is the URL of a local file.
    // Waiting for the key also makes the lookup below valid.
    ASSERT_TRUE(spinUntil([&] { return latestMedia() && latestMedia()->resolvedArt.contains(art); }, patience));
    QFile file(latestMedia()->resolvedArt.value(art).toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);
    // The art packet carries no player state of its own.
    EXPECT_EQ(latestMedia()->players.value(0).title, QStringLiteral("Song"));

    // Nor is it asked for again once here.
    phoneSends(state(art, 5000) + state(art, 9000));
    // Position 9000 belongs to the second report, so both have been handled by then and an empty
    // read really means that no request was made.
    ASSERT_TRUE(spinUntil([&] { return latestMedia()->players.value(0).positionMs == 9000; }, patience));
    EXPECT_TRUE(phoneReadsAll(request).isEmpty());
}

TEST_F(Media, EveryMediaActionReachesThePhone)
{
    pass(5s);
    // Takes the player-list requests off the link; left there, they would stand before the
    // expected ones in the final comparison.
    phoneReadsAll(request);
    const auto playerWith = [](QJsonObject body) {
        body.insert(QStringLiteral("player"), player);
        return body;
    };
    // Volume is held to 0 through 100 and a seek to no less than 0: 150 goes out as 100, -5 as 0
    // and a seek to -1 as 0, while 61000 passes unchanged.
    const QList<std::pair<MediaAction, QJsonObject>> cases {
        {ma::Play {}, playerWith({{QStringLiteral("action"), QStringLiteral("Play")}})},
        {ma::Pause {}, playerWith({{QStringLiteral("action"), QStringLiteral("Pause")}})},
        {ma::PlayPause {}, playerWith({{QStringLiteral("action"), QStringLiteral("PlayPause")}})},
        {ma::Next {}, playerWith({{QStringLiteral("action"), QStringLiteral("Next")}})},
        {ma::Previous {}, playerWith({{QStringLiteral("action"), QStringLiteral("Previous")}})},
        {ma::Stop {}, playerWith({{QStringLiteral("action"), QStringLiteral("Stop")}})},
        {ma::SetVolume {150}, playerWith({{QStringLiteral("setVolume"), 100}})},
        {ma::SetVolume {-5}, playerWith({{QStringLiteral("setVolume"), 0}})},
        {ma::Seek {-1}, playerWith({{QStringLiteral("SetPosition"), 0}})},
        {ma::Seek {61000}, playerWith({{QStringLiteral("SetPosition"), 61000}})},
        {ma::Refresh {}, playerWith({{QStringLiteral("requestNowPlaying"), true}, {QStringLiteral("requestVolume"), true}})},
    };
    QList<QJsonObject> expected;
    for (const auto& [action, body] : cases) {
        run(device_command::MediaControl {player, action});
        expected.append(body);
    }
    // This one concerns no single player, so its body has no player field.
    run(device_command::RefreshMedia {});
    expected.append({{QStringLiteral("requestPlayerList"), true}});
    // Comparing complete lists checks the order as well, and that no action sends more than one
    // request.
    EXPECT_EQ(phoneReadsAll(request), expected);
}
