/*
 * Checks the changes a user makes locally to calls and received files. Each method edits the state
 * and returns what is left, or std::nullopt when there was nothing to remove.
 */
#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

TEST(LocalDismissals, CallsAreDismissedOnceAndOnlyByTheirId)
{
    DeviceFeatureState state = freshState();
    const CallEvent missed {QStringLiteral("call-missed-1"), CallEvent::Kind::missed};
    const CallEvent other {QStringLiteral("call-missed-2"), CallEvent::Kind::missed};
    // The id call-missed-2 is held twice, on either side of the other call, so dismissing it has
    // to remove both copies and leave just call-missed-1.
    state.telephony = TelephonyState {CallEvent {QStringLiteral("call-current")}, {other, missed, other}};

    const auto dismissed = state.dismissCurrentCall();
    ASSERT_TRUE(dismissed);
    EXPECT_FALSE(dismissed->currentCall);
    EXPECT_EQ(dismissed->missedCalls.size(), 3);
    // The current call is already gone, so a second dismissal has nothing to change.
    EXPECT_EQ(state.dismissCurrentCall(), std::nullopt);

    EXPECT_EQ(state.dismissMissedCall(QStringLiteral("call-missed-9")), std::nullopt);
    EXPECT_EQ(state.dismissMissedCall(QStringLiteral("call-missed-2"))->missedCalls, QList<CallEvent> {missed});
}

TEST(LocalDismissals, AReceivedFileRowGoesWithoutTouchingTheOthers)
{
    DeviceFeatureState state = freshState();
    state.receivedFiles = {FileTransfer {QStringLiteral("recv-1")}, FileTransfer {QStringLiteral("recv-2")},
                           FileTransfer {QStringLiteral("recv-3")}};
    // An unknown id answers std::nullopt and leaves all three rows for the next step.
    EXPECT_EQ(state.removeReceivedFile(QStringLiteral("recv-9")), std::nullopt);
    EXPECT_EQ(idsOf(*state.removeReceivedFile(QStringLiteral("recv-2"))),
              (QStringList {QStringLiteral("recv-1"), QStringLiteral("recv-3")}));
}
