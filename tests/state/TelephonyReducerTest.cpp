#include "state/DeviceFeatureState.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

TelephonyBody callPacket(const char* event, std::optional<QString> number = QStringLiteral("+1 555 010 0199"),
                         std::optional<QString> name = std::nullopt, std::optional<QString> thumbnail = std::nullopt)
{
    TelephonyBody body;
    body.event = QString::fromUtf8(event);
    body.phoneNumber = std::move(number);
    body.contactName = std::move(name);
    body.phoneThumbnail = std::move(thumbnail);
    return body;
}

TelephonyBody hangUp(TelephonyBody body)
{
    body.isCancel = true;
    return body;
}

} // namespace

TEST(TelephonyReducer, ARingThatStopsIsReportedMissedWithTheRingingCallsPicture)
{
    DeviceFeatureState state = freshState();
    const TelephonyBody ringing = callPacket("ringing", QStringLiteral("+1 555 010 0199"), QStringLiteral("Sam"),
                                             QStringLiteral("cGljdHVyZQ=="));
    const auto rang = state.applyTelephony(ringing, startOfTest);
    ASSERT_TRUE(rang);
    ASSERT_TRUE(rang->currentCall);
    EXPECT_EQ(rang->currentCall->id, QStringLiteral("call-current"));
    EXPECT_EQ(rang->currentCall->kind, CallEvent::Kind::ringing);
    EXPECT_EQ(rang->currentCall->receivedAt, startOfTest);
    EXPECT_EQ(*state.pendingBanner, (BannerRequest {QStringLiteral("call-current"), QStringLiteral("Phone"),
                                                    QStringLiteral("Incoming call"), QStringLiteral("Sam")}));

    const auto stopped = state.applyTelephony(hangUp(ringing), startOfTest);
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(stopped->currentCall);
    EXPECT_EQ(state.pendingBanner, std::nullopt);
    ASSERT_TRUE(state.lastRang);

    // The missed-call report names the same line in its national form.
    const auto missed = state.applyTelephony(callPacket("missedCall", QStringLiteral("(555) 010-0199")), startOfTest);
    ASSERT_TRUE(missed);
    ASSERT_EQ(missed->missedCalls.size(), 1);
    const CallEvent& call = missed->missedCalls.first();
    EXPECT_EQ(call.id, QStringLiteral("call-missed-1"));
    EXPECT_EQ(call.kind, CallEvent::Kind::missed);
    EXPECT_EQ(call.thumbnailBase64, QStringLiteral("cGljdHVyZQ=="));
    EXPECT_FALSE(state.lastRang);
    EXPECT_EQ(state.pendingBanner->id, QStringLiteral("call-missed-1"));
    EXPECT_EQ(state.pendingBanner->title, QStringLiteral("Missed call"));
    EXPECT_EQ(state.pendingBanner->body, QStringLiteral("(555) 010-0199"));
}

TEST(TelephonyReducer, AnotherNumbersPictureIsNotBorrowed)
{
    DeviceFeatureState state = freshState();
    state.applyTelephony(callPacket("ringing", QStringLiteral("+1 555 010 0199"), std::nullopt, QStringLiteral("cA==")),
                         startOfTest);
    const auto missed = state.applyTelephony(callPacket("missedCall", QStringLiteral("+1 555 010 0123")), startOfTest);
    EXPECT_EQ(missed->missedCalls.first().thumbnailBase64, std::nullopt);
    EXPECT_FALSE(missed->currentCall);
}

TEST(TelephonyReducer, EventsThatChangeNothingAnswerNothing)
{
    DeviceFeatureState state = freshState();
    EXPECT_EQ(state.applyTelephony(callPacket("talking"), startOfTest), std::nullopt);
    EXPECT_EQ(state.applyTelephony(callPacket("sms"), startOfTest), std::nullopt);
    EXPECT_EQ(state.applyTelephony(TelephonyBody {}, startOfTest), std::nullopt);
    EXPECT_EQ(state.pendingBanner, std::nullopt);

    // Answering ends the ring without a banner.
    state.applyTelephony(callPacket("ringing"), startOfTest);
    const auto answered = state.applyTelephony(callPacket("talking"), startOfTest);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(answered->isEmpty());
    EXPECT_EQ(state.pendingBanner, std::nullopt);
}

TEST(TelephonyReducer, EveryRingAndEveryMissedReportIsNews)
{
    DeviceFeatureState state = freshState();
    ASSERT_TRUE(state.applyTelephony(callPacket("ringing"), startOfTest));
    ASSERT_TRUE(state.applyTelephony(callPacket("ringing"), startOfTest.addSecs(1)));
    EXPECT_EQ(state.pendingBanner->id, QStringLiteral("call-current"));

    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(state.applyTelephony(callPacket("missedCall"), startOfTest));
    EXPECT_EQ(state.telephony.missedCalls.size(), 100);
    EXPECT_EQ(state.telephony.missedCalls.first().id, QStringLiteral("call-missed-101"));
    EXPECT_EQ(state.telephony.missedCalls.last().id, QStringLiteral("call-missed-2"));
    EXPECT_EQ(state.pendingBanner->id, QStringLiteral("call-missed-101"));
}

TEST(TelephonyReducer, BannersNameTheCallerByThePhoneThenTheContactsThenTheNumber)
{
    DeviceFeatureState state = freshState();
    state.loadContacts({Contact {QStringLiteral("b"), 1, QStringLiteral("Later Sam"), {QStringLiteral("5550100199")}},
                        Contact {QStringLiteral("a"), 1, QStringLiteral(" Sam "), {QStringLiteral("+1 555 010 0199")}}});
    struct Case {
        std::optional<QString> number;
        std::optional<QString> name;
        const char* shown;
    };
    const Case cases[] = {
        {QStringLiteral("+1 555 010 0199"), QStringLiteral(" Samantha "), "Samantha"},
        // Without contacts permission the phone names the caller by the number.
        {QStringLiteral("+1 555 010 0199"), QStringLiteral("+1 555 010 0199"), "Sam"},
        {QStringLiteral("0555 010 0199"), std::nullopt, "Sam"},
        {QStringLiteral("555 0123"), std::nullopt, "555 0123"},
        {std::nullopt, std::nullopt, "Unknown caller"},
    };
    for (const Case& c : cases) {
        state.applyTelephony(callPacket("ringing", c.number, c.name), startOfTest);
        EXPECT_EQ(state.pendingBanner->body, QString::fromUtf8(c.shown)) << c.shown;
    }
}
