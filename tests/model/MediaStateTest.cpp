/*
 * Checks how far a player has got at a given moment, which album art has to be asked for, and what
 * the demo data holds. A position is worked out on demand from the last report, its time stamp and
 * the moment passed in, so no state changes while a track runs. The art address links a player to
 * the stored art: with an entry there it gives a URL, without one a request.
 */
#include "model/MediaState.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(MediaState, APlayingPlayerRunsOnFromItsLastReportUpToItsLength)
{
    // Times are in seconds and positions in milliseconds, so 2.5 s after the report 63000 becomes
    // 65500.
    const double t = 1'700'000'000.0;
    MediaPlayer player {.name = u"Music"_s, .isPlaying = true, .positionMs = 63'000, .positionAsOf = t};
    EXPECT_EQ(player.position(t + 2.5), 65'500);
    EXPECT_EQ(player.position(t + 0.0019), 63'001); // whole milliseconds, truncated
    EXPECT_EQ(player.position(t - 10), 63'000);      // a clock that went back adds nothing
    // Until here no length was set and nothing capped the result; now 65500 is cut to 64000.
    player.lengthMs = 64'000;
    EXPECT_EQ(player.position(t + 2.5), 64'000);
    player.isPlaying = false;
    EXPECT_EQ(player.position(t + 2.5), 63'000);
    player.isPlaying = true;
    // Without a time stamp no elapsed time can be worked out, so the reported position stands even
    // while playing.
    player.positionAsOf.reset();
    EXPECT_EQ(player.position(t + 2.5), 63'000);
}

TEST(MediaState, PositionsSaturateAtTheLargestNumber)
{
    // One second adds 1000 to largest - 10, which would overflow, so the sum has to be clamped.
    // 1e300 seconds does not fit a qint64 even before the addition, and converting such a double
    // is undefined in C++. NaN adds nothing.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const MediaPlayer player {.isPlaying = true, .positionMs = largest - 10, .positionAsOf = 0.0};
    EXPECT_EQ(player.position(1.0), largest);
    EXPECT_EQ(player.position(1e300), largest);
    EXPECT_EQ(player.position(std::numeric_limits<double>::quiet_NaN()), largest - 10);
}

TEST(MediaState, AsksForArtThePhoneCanSendAndThatIsNotStored)
{
    // A and B share an address and both are requested, since a request names its player too. C has
    // an empty address, E has none, and the art of D is already stored.
    MediaState media {
        .players = {{.name = u"A"_s, .albumArtUrl = u"kdeconnect://art/1"_s},
                    {.name = u"B"_s, .albumArtUrl = u"kdeconnect://art/1"_s},
                    {.name = u"C"_s, .albumArtUrl = u""_s},
                    {.name = u"D"_s, .albumArtUrl = u"kdeconnect://art/2"_s},
                    {.name = u"E"_s}},
        .resolvedArt = {{u"kdeconnect://art/2"_s, QUrl(u"file:///cache/art-2.img"_s)}},
        .artOrder = {u"kdeconnect://art/2"_s},
    };
    EXPECT_TRUE(media.artRequests().isEmpty()); // the phone did not say it sends art
    media.supportsAlbumArtPayload = true;
    EXPECT_EQ(media.artRequests(), (QList<MediaArtRequest> {{u"A"_s, u"kdeconnect://art/1"_s},
                                                            {u"B"_s, u"kdeconnect://art/1"_s}}));

    EXPECT_EQ(media.artURL(*media.player(u"D"_s)), QUrl(u"file:///cache/art-2.img"_s));
    for (const QString& name : {u"A"_s, u"C"_s, u"E"_s})
        EXPECT_EQ(media.artURL(*media.player(name)), std::nullopt) << name.toStdString();
    // An absent name and an unknown one both give a null pointer; the dereferences above rely on
    // their names being in the list.
    EXPECT_EQ(media.player(std::nullopt), nullptr);
    EXPECT_EQ(media.player(u"F"_s), nullptr);
}

TEST(MediaState, TheDemoPlaysTheFirstTrackAndHasAnIdlePlayer)
{
    const QList<DemoTrack>& tracks = MediaState::demoTracks();
    // Stops the test on any other count, because the indexing below would run past the end.
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_EQ(tracks[0].lengthMs, 244'000);
    EXPECT_EQ(tracks[1].lengthMs, 327'000);
    EXPECT_EQ(tracks[2].lengthMs, 240'000);

    const MediaState& demo = MediaState::demo();
    ASSERT_EQ(demo.players.size(), 2);
    const MediaPlayer& playing = demo.players[0];
    EXPECT_EQ(demo.currentPlayerName, playing.name);
    EXPECT_TRUE(demo.supportsAlbumArtPayload);
    EXPECT_TRUE(demo.resolvedArt.isEmpty() && demo.artOrder.isEmpty());
    EXPECT_EQ((DemoTrack {playing.title, playing.artist, playing.album, playing.lengthMs}), tracks[0]);
    EXPECT_TRUE(playing.isPlaying && playing.canPlay && playing.canPause && playing.canGoNext
                && playing.canGoPrevious && playing.canSeek);
    EXPECT_EQ(playing.positionMs, 63'000);
    EXPECT_EQ(playing.position(1e9), 63'000); // stands until a control stamps it
    EXPECT_EQ(playing.volume, 65);
    EXPECT_EQ(playing.albumArtUrl, std::nullopt);
    // Apart from its name, the idle player must equal a default one in every compared field.
    EXPECT_EQ(demo.players[1], MediaPlayer {.name = demo.players[1].name});
    EXPECT_NE(demo.players[1].name, playing.name);
}
