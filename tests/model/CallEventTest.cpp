/*
 * Checks how a call names its caller, when a telephony state counts as empty, and the raw texts of
 * the call kinds. The values are built in place with designated initialisers, so fields left out
 * keep their defaults. The demo state takes its times from a clock, so that test passes a manual
 * one.
 */
#include "model/CallEvent.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;

TEST(CallEvent, CallerNameFallsBackToTheNumberThenUnknown)
{
    const auto call = [](std::optional<QString> number, std::optional<QString> name) {
        return CallEvent {.id = QStringLiteral("call-current"), .phoneNumber = number, .contactName = name};
    };
    EXPECT_EQ(call(QStringLiteral("555"), QStringLiteral("Ana")).callerName(), QStringLiteral("Ana"));
    // QString() here is a present but empty name; it counts as missing, so the number is used,
    // just as for nullopt.
    EXPECT_EQ(call(QStringLiteral("555"), QString()).callerName(), QStringLiteral("555"));
    EXPECT_EQ(call(QString(), QString()).callerName(), QStringLiteral("Unknown caller"));
    EXPECT_EQ(call(std::nullopt, std::nullopt).callerName(), QStringLiteral("Unknown caller"));
}

TEST(CallEvent, TelephonyStateIsEmptyOnlyWithoutAnyCall)
{
    const CallEvent a {.id = QStringLiteral("call-missed-1"), .kind = CallEvent::Kind::missed};
    const CallEvent b {.id = QStringLiteral("call-missed-2"), .kind = CallEvent::Kind::missed};
    EXPECT_TRUE(TelephonyState {}.isEmpty());
    EXPECT_FALSE((TelephonyState {.currentCall = CallEvent {.id = QStringLiteral("call-current")}}).isEmpty());
    EXPECT_FALSE((TelephonyState {.missedCalls = {a}}).isEmpty());
    // Order matters.
    EXPECT_NE((TelephonyState {.missedCalls = {a, b}}), (TelephonyState {.missedCalls = {b, a}}));
}

TEST(CallEvent, KindsKeepTheirRawText)
{
    EXPECT_EQ(rawText(CallEvent::Kind::missed), QStringLiteral("missed"));
    EXPECT_EQ(fromRawText<CallEvent::Kind>(u"ringing"), CallEvent::Kind::ringing);
    EXPECT_EQ(fromRawText<CallEvent::Kind>(u"Missed"), std::nullopt);
}

TEST(CallEvent, DemoHasTwoMissedCalls)
{
    nimbrel::testing::ManualClock clock;
    const TelephonyState& demo = TelephonyState::demo(clock);
    // These assertions end the test at once, before the indexing below could run past the list.
    ASSERT_FALSE(demo.currentCall);
    ASSERT_EQ(demo.missedCalls.size(), 2);
    EXPECT_EQ(demo.missedCalls[0].id, QStringLiteral("m1"));
    EXPECT_TRUE(demo.missedCalls[0].contactName && demo.missedCalls[0].phoneNumber);
    EXPECT_FALSE(demo.missedCalls[1].contactName);
    // The second call is the older one, 8,520 seconds before the first, so the difference is
    // negative and the list runs newest first.
    EXPECT_EQ(demo.missedCalls[0].receivedAt.secsTo(demo.missedCalls[1].receivedAt), -(11'040 - 2'520));
}
