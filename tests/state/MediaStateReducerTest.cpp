/*
 * Checks free functions that edit a MediaState in place. applyPlayerList makes the players match a
 * list of names and returns the ones that are new, applyMediaUpdate merges one player's report,
 * and storeArt keeps a bounded memory of art files and returns the entry pushed out. They share
 * the state passed in, so each step builds on the players and art left by the steps before it.
 */
#include "state/MediaStateReducer.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

QStringList namesOf(const MediaState& media)
{
    QStringList names;
    for (const MediaPlayer& player : media.players)
        names.append(player.name);
    return names;
}

// The fraction would expose a time cut to a whole number before it reaches positionAsOf.
const double arrival = 1'700'000'000.5;

} // namespace

TEST(MediaStateReducer, APlayerListKeepsListedPlayersAndIntroducesNewOnes)
{
    MediaState media;
    applyMediaUpdate(media, MprisUpdateBody {.player = u"A"_s, .title = u"Song"_s, .pos = 5, .volume = 40}, arrival);
    // This copy is compared after the list is applied, to show that being listed leaves a known
    // player's fields alone.
    const MediaPlayer a = media.players.first();

    EXPECT_EQ(applyPlayerList(media, {u"A"_s, u"B"_s}, std::nullopt), QStringList {u"B"_s});
    EXPECT_EQ(media.players, (QList<MediaPlayer> {a, MediaPlayer {.name = u"B"_s}}));
    EXPECT_FALSE(media.supportsAlbumArtPayload);

    // The current player stays while listed, wherever it is listed.
    EXPECT_EQ(applyPlayerList(media, {u"B"_s, u"A"_s}, true), QStringList {});
    EXPECT_EQ(media.currentPlayerName, u"A"_s);
    EXPECT_TRUE(media.supportsAlbumArtPayload);
    // A is no longer listed, so the current player falls to the first name in the list, C. B was
    // already known, so C is the single new name returned.
    EXPECT_EQ(applyPlayerList(media, {u"C"_s, u"B"_s}, std::nullopt), QStringList {u"C"_s});
    EXPECT_EQ(media.currentPlayerName, u"C"_s);
    EXPECT_TRUE(media.supportsAlbumArtPayload); // an absent flag changes nothing

    EXPECT_EQ(applyPlayerList(media, {}, false), QStringList {});
    EXPECT_TRUE(media.players.isEmpty());
    EXPECT_EQ(media.currentPlayerName, std::nullopt);
}

TEST(MediaStateReducer, ANameListedTwiceIsOnePlayer)
{
    MediaState media;
    EXPECT_EQ(applyPlayerList(media, {u"A"_s, u"B"_s, u"A"_s, u"B"_s}, std::nullopt), (QStringList {u"A"_s, u"B"_s}));
    EXPECT_EQ(namesOf(media), (QStringList {u"A"_s, u"B"_s}));
    applyMediaUpdate(media, MprisUpdateBody {.player = u"B"_s, .isPlaying = true}, arrival);
    // A is dropped and B, though listed twice, is neither new nor reset: it keeps isPlaying from
    // its report.
    EXPECT_EQ(applyPlayerList(media, {u"B"_s, u"B"_s}, std::nullopt), QStringList {});
    EXPECT_EQ(media.players, (QList<MediaPlayer> {{.name = u"B"_s, .isPlaying = true}}));
}

TEST(MediaStateReducer, APlayersReportReplacesWhatItCarries)
{
    MediaState media;
    // A report that names no player has nowhere to go and leaves the state at its defaults.
    applyMediaUpdate(media, MprisUpdateBody {.title = u"No player"_s}, arrival);
    EXPECT_EQ(media, MediaState {});

    // Numbers out of range are clamped: position -500 and length -1 become 0, and volume 150
    // becomes 100.
    applyMediaUpdate(media, MprisUpdateBody {.player = u"C"_s, .title = u"T"_s, .artist = u"R"_s, .isPlaying = true,
                                             .pos = -500, .length = -1, .canPlay = true, .canSeek = true,
                                             .volume = 150, .albumArtUrl = u"kdeconnect://a"_s},
                     arrival);
    EXPECT_EQ(media.currentPlayerName, u"C"_s); // the first report names the current player
    const MediaPlayer expected {.name = u"C"_s, .title = u"T"_s, .artist = u"R"_s, .isPlaying = true, .canPlay = true,
                                .canSeek = true, .lengthMs = 0, .positionMs = 0, .positionAsOf = arrival,
                                .volume = 100, .albumArtUrl = u"kdeconnect://a"_s};
    EXPECT_EQ(media.players, QList<MediaPlayer> {expected});

    // A report of another player appends it and leaves the current one be;
    // absent fields stay, empty texts replace.
    applyMediaUpdate(media, MprisUpdateBody {.player = u"D"_s}, arrival);
    // The packet carries no position, so positionAsOf stays at arrival although this one came 9
    // later. Moving the time without the position would make the old position look freshly
    // measured. Volume -3 is clamped to 0.
    applyMediaUpdate(media, MprisUpdateBody {.player = u"C"_s, .artist = u""_s, .volume = -3, .albumArtUrl = u""_s},
                     arrival + 9);
    EXPECT_EQ(namesOf(media), (QStringList {u"C"_s, u"D"_s}));
    EXPECT_EQ(media.currentPlayerName, u"C"_s);
    MediaPlayer changed = expected;
    changed.artist.clear();
    changed.volume = 0;
    changed.albumArtUrl = u""_s;
    EXPECT_EQ(media.players.first(), changed);
}

TEST(MediaStateReducer, TheArtMemoryHoldsTheThirtyTwoMostRecentlyStored)
{
    MediaState media;
    const auto url = [](int i) { return u"kdeconnect://art/"_s + QString::number(i); };
    const auto file = [](int i) { return QUrl::fromLocalFile(u"/cache/art-"_s + QString::number(i) + u".img"_s); };
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(storeArt(media, url(i), file(i)), std::nullopt);

    // Storing a held address makes it the newest, without evicting anything.
    EXPECT_EQ(storeArt(media, url(0), file(100)), std::nullopt);
    // The memory is full at 32 and address 0 has moved to the end of the order, which leaves
    // address 1 as the oldest. The 33rd address therefore pushes out 1 and not 0.
    EXPECT_EQ(media.artOrder.last(), url(0));
    EXPECT_EQ(media.resolvedArt.value(url(0)), file(100));

    EXPECT_EQ(storeArt(media, url(32), file(32)), (EvictedArt {url(1), file(1)}));
    // The order list and the map must hold the same addresses, so an eviction has to shorten both.
    EXPECT_EQ(media.artOrder.size(), 32);
    EXPECT_EQ(media.resolvedArt.size(), 32);
    EXPECT_FALSE(media.resolvedArt.contains(url(1)));
}
