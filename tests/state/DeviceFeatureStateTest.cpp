/*
 * Sends one decoded frame after another into a freshly built DeviceFeatureState through apply()
 * and checks which alternative of the update variant comes back. In these tests a frame that
 * changes something is answered with the update for its kind, and a repeated battery or clipboard
 * frame is answered with std::nullopt. State carries over from call to call within a test, so what
 * a frame answers depends on the frames applied before it. Results are asserted to be filled
 * before std::get reads them.
 */
#include "state/DeviceFeatureState.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

// Both an empty optional and an update of another kind end as a default DeviceStatus, because
// get_if yields null on a mismatch. A missing answer therefore shows up as a failed field check
// and not as a crash.
DeviceStatus statusOf(const std::optional<DeviceFeatureUpdate>& update)
{
    const auto* status = update ? std::get_if<device_feature_update::Status>(&*update) : nullptr;
    return status ? status->status : DeviceStatus {};
}

DecodedFrame connectivity(QHash<QString, SignalStrength> strengths)
{
    return decoded_frame::Connectivity {ConnectivityReportBody {std::move(strengths)}};
}

} // namespace

TEST(DeviceFeatureState, StatusIsAnsweredOnlyWhenItChanges)
{
    DeviceFeatureState state = freshState();
    const auto first = state.apply(decoded_frame::Battery {BatteryBody {64, true}}, startOfTest);
    ASSERT_TRUE(first);
    const DeviceStatus status = statusOf(first);
    EXPECT_EQ(status.id, state.deviceId);
    EXPECT_EQ(status.name, QStringLiteral("Pixel"));
    EXPECT_EQ(status.batteryPercent, 64);
    EXPECT_TRUE(status.isCharging);
    EXPECT_TRUE(status.hasBatteryReport);
    EXPECT_FALSE(status.hasConnectivityReport);
    EXPECT_EQ(status.storageUsedGB, 0);
    EXPECT_EQ(status.storageTotalGB, 0);

    EXPECT_EQ(state.apply(decoded_frame::Battery {BatteryBody {64, true}}, startOfTest), std::nullopt);
    // One percent less is a change, so the status that the repeated report did not get is answered
    // again.
    EXPECT_EQ(statusOf(state.apply(decoded_frame::Battery {BatteryBody {63, true}}, startOfTest)).batteryPercent, 63);
}

TEST(DeviceFeatureState, ConnectivityFollowsTheSubscriptionWhoseKeySortsFirst)
{
    struct Case {
        QHash<QString, SignalStrength> strengths;
        qint64 bars;
        const char* carrier;
    };
    // Bars are clamped to 0 through 4: a strength of 7 reads as 4 and -1 reads as 0, while 3
    // passes through. A QHash has no fixed order, so the choice between two subscriptions has to
    // come from comparing keys.
    const Case cases[] = {
        // "10" sorts before "2" as text.
        {{{QStringLiteral("2"), {QStringLiteral("LTE"), 1}}, {QStringLiteral("10"), {QStringLiteral("5G"), 7}}}, 4, "5G"},
        {{{QStringLiteral("1"), {QStringLiteral("LTE"), -1}}}, 0, "LTE"},
        {{{QStringLiteral("1"), {QStringLiteral("LTE"), 3}}}, 3, "LTE"},
        {{}, 0, ""},
    };
    // The cases share one state, so neighbouring rows must differ in bars or carrier. A row equal
    // to the one before it would leave the status unchanged, and statusOf would then return
    // defaults with hasConnectivityReport false.
    DeviceFeatureState state = freshState();
    for (const Case& c : cases) {
        const DeviceStatus status = statusOf(state.apply(connectivity(c.strengths), startOfTest));
        EXPECT_EQ(status.signalBars, c.bars) << c.carrier;
        EXPECT_EQ(status.carrier, QString::fromUtf8(c.carrier));
        EXPECT_TRUE(status.hasConnectivityReport);
    }
    // An empty first report still says that the phone reported.
    DeviceFeatureState other = freshState();
    // This needs its own state, since the one above has already recorded a connectivity report.
    EXPECT_TRUE(statusOf(other.apply(connectivity({}), startOfTest)).hasConnectivityReport);
}

TEST(DeviceFeatureState, EachFrameReachesItsReducerAndAnswersItsKind)
{
    DeviceFeatureState state = freshState();
    const auto notification = state.apply(decoded_frame::Notification {notificationBody("n1")}, startOfTest);
    ASSERT_TRUE(notification);
    EXPECT_EQ(std::get<device_feature_update::Notifications>(*notification).notifications.size(), 1);

    const DecodedFrame clip = decoded_frame::Clipboard {ClipboardBody {QStringLiteral("hi"), std::nullopt}, true};
    const auto clipboard = state.apply(clip, startOfTest);
    ASSERT_TRUE(clipboard);
    EXPECT_FALSE(std::get<device_feature_update::Clipboard>(*clipboard).items.first().isLivePush);
    // A frame that changes nothing answers nothing.
    EXPECT_EQ(state.apply(clip, startOfTest), std::nullopt);

    TelephonyBody ringing;
    ringing.event = QStringLiteral("ringing");
    const auto calls = state.apply(decoded_frame::Telephony {ringing}, startOfTest);
    ASSERT_TRUE(calls);
    EXPECT_TRUE(std::get<device_feature_update::Calls>(*calls).telephony.currentCall);

    // Only a list reply stamps the threads it lists for the conversations refresh.
    state.messageReconcileEpoch = 4;
    // The last member of the frame tells a pushed message (false) from a list reply (true). The
    // push is merged and answered, yet thread 7 gets no epoch. The same message in a list reply
    // then stamps the thread with the current epoch, 4, although the message itself is a repeat.
    const auto pushed = state.apply(decoded_frame::Sms {SMSMessagesBody {{incoming(7, 1, 1000)}, 2}, false}, startOfTest);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(threadIdsOf(std::get<device_feature_update::Messages>(*pushed).threads), QStringList {QStringLiteral("7")});
    EXPECT_FALSE(state.threadEpochById.contains(7));
    state.apply(decoded_frame::Sms {SMSMessagesBody {{incoming(7, 1, 1000)}, 2}, true}, startOfTest);
    EXPECT_EQ(state.threadEpochById.value(7), 4);
}
