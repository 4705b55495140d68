#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

// Stands in for the media state's own steps, noting what it was asked.
class RecordingSteps final : public MprisSteps {
public:
    mutable QStringList calls;

    QStringList applyPlayerList(MediaState& media, const QStringList& names,
                                std::optional<bool> supportsAlbumArtPayload) const override
    {
        calls.append(QStringLiteral("list"));
        QStringList added;
        for (const QString& name : names) {
            if (std::none_of(media.players.begin(), media.players.end(),
                             [&](const MediaPlayer& player) { return player.name == name; })) {
                media.players.append(MediaPlayer {.name = name});
                added.append(name);
            }
        }
        if (supportsAlbumArtPayload)
            media.supportsAlbumArtPayload = *supportsAlbumArtPayload;
        return added;
    }

    void apply(MediaState& media, const MprisUpdateBody& body, double arrival) const override
    {
        calls.append(QStringLiteral("player at %1").arg(arrival));
        for (MediaPlayer& player : media.players) {
            if (player.name == body.player)
                player.title = body.title.value_or(player.title);
        }
    }
};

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
    const RecordingSteps steps;
    MprisUpdateBody nothing;
    const MprisOutcome first = state.applyMpris(nothing, startOfTest, steps);
    EXPECT_EQ(first.snapshot, MediaState {});
    EXPECT_EQ(state.applyMpris(nothing, startOfTest, steps), MprisOutcome {});
    EXPECT_TRUE(steps.calls.isEmpty());
}

TEST(MprisOutcome, APlayerListComesBeforeThePlayersFieldsAndPrunesItsNotifications)
{
    DeviceFeatureState state = freshState();
    state.applyNotification(notificationBody("player", " spotify\n"), startOfTest);
    state.applyNotification(notificationBody("chat", "Chat"), startOfTest);
    const RecordingSteps steps;

    MprisUpdateBody body = playerList({QStringLiteral("Spotify")});
    body.player = QStringLiteral("Spotify");
    body.title = QStringLiteral("Song");
    const MprisOutcome outcome = state.applyMpris(body, QDateTime::fromMSecsSinceEpoch(1'500, Qt::UTC), steps);
    EXPECT_EQ(steps.calls, (QStringList {QStringLiteral("list"), QStringLiteral("player at 1.5")}));
    EXPECT_EQ(outcome.playersNeedingNowPlaying, QStringList {QStringLiteral("Spotify")});
    ASSERT_TRUE(outcome.snapshot);
    EXPECT_EQ(outcome.snapshot->players.first().title, QStringLiteral("Song"));
    EXPECT_TRUE(outcome.snapshot->supportsAlbumArtPayload);
    ASSERT_TRUE(outcome.prunedNotifications);
    EXPECT_EQ(idsOf(*outcome.prunedNotifications), QStringList {QStringLiteral("chat")});
    EXPECT_EQ(state.lastMedia, state.media);

    // A single player's packet never prunes, even when a player's notification came meanwhile.
    state.applyNotification(notificationBody("other", "Chat"), startOfTest);
    MprisUpdateBody single;
    single.player = QStringLiteral("Spotify");
    single.title = QStringLiteral("Next song");
    EXPECT_EQ(state.applyMpris(single, startOfTest, steps).prunedNotifications, std::nullopt);
}

TEST(MprisOutcome, TheAlbumArtFlagCountsOnlyWithAPlayerList)
{
    DeviceFeatureState state = freshState();
    const RecordingSteps steps;
    MprisUpdateBody flagOnly;
    flagOnly.supportAlbumArtPayload = true;
    state.applyMpris(flagOnly, startOfTest, steps);
    EXPECT_FALSE(state.media.supportsAlbumArtPayload);
    EXPECT_TRUE(steps.calls.isEmpty());
}
