/*
 * Checks what applyMpris reports for one media packet: a snapshot of the media state if it has to
 * be published, the new players that still need their details, and the notifications left after
 * pruning. A player list is applied first, then the fields of the named player, and lastMedia
 * keeps what was published for comparison with the next packet.
 */
#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

MprisUpdateBody playerList(QStringList names)
{
    MprisUpdateBody body;
    body.playerList = std::move(names);
    body.supportAlbumArtPayload = true;
    return body;
}

} // namespace

TEST(MprisOutcome, TheFirstPacketIsAlwaysPublishedAndAnUnchangedOneNever)
{
    DeviceFeatureState state = freshState();
    MprisUpdateBody nothing;
    const MprisOutcome first = state.applyMpris(nothing, startOfTest);
    // Nothing has been published yet, so even a packet without content yields a snapshot of the
    // default state. The second packet leaves the media as published, and every part of the
    // outcome is empty.
    EXPECT_EQ(first.snapshot, MediaState {});
    EXPECT_EQ(state.applyMpris(nothing, startOfTest), MprisOutcome {});
}

TEST(MprisOutcome, APlayerListComesBeforeThePlayersFieldsAndPrunesItsNotifications)
{
    DeviceFeatureState state = freshState();
    // The name differs from the player's in case and surrounding white space, and pruning still
    // has to match the two.
    state.applyNotification(notificationBody("player", " spotify\n"), startOfTest);
    state.applyNotification(notificationBody("chat", "Chat"), startOfTest);

    MprisUpdateBody body = playerList({QStringLiteral("Spotify")});
    body.player = QStringLiteral("Spotify");
    body.title = QStringLiteral("Song");
    const MprisOutcome outcome = state.applyMpris(body, QDateTime::fromMSecsSinceEpoch(1'500, Qt::UTC));
    // The list came first: the new player already carries the packet's own fields.
    EXPECT_EQ(outcome.playersNeedingNowPlaying, QStringList {QStringLiteral("Spotify")});
    ASSERT_TRUE(outcome.snapshot);
    EXPECT_EQ(outcome.snapshot->players.first().title, QStringLiteral("Song"));
    EXPECT_TRUE(outcome.snapshot->supportsAlbumArtPayload);
    ASSERT_TRUE(outcome.prunedNotifications);
    EXPECT_EQ(idsOf(*outcome.prunedNotifications), QStringList {QStringLiteral("chat")});
    // The published snapshot is remembered, otherwise the next unchanged packet would be published
    // again.
    EXPECT_EQ(state.lastMedia, state.media);

    // A single player's packet never prunes, even when a player's notification came meanwhile.
    state.applyNotification(notificationBody("other", "Chat"), startOfTest);
    MprisUpdateBody single;
    single.player = QStringLiteral("Spotify");
    single.title = QStringLiteral("Next song");
    EXPECT_EQ(state.applyMpris(single, startOfTest).prunedNotifications, std::nullopt);
}

TEST(MprisOutcome, TheAlbumArtFlagCountsOnlyWithAPlayerList)
{
    DeviceFeatureState state = freshState();
    MprisUpdateBody flagOnly;
    flagOnly.supportAlbumArtPayload = true;
    // There is no playerList in this packet, and the flag is taken over together with a list, so
    // it has no effect here.
    state.applyMpris(flagOnly, startOfTest);
    EXPECT_FALSE(state.media.supportsAlbumArtPayload);
}
