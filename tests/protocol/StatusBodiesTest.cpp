/*
 * Pins the small status bodies and two requests without parameters. The three incoming bodies
 * differ in strictness: battery needs both its fields with exact types, connectivity is read
 * completely or not at all, and telephony accepts whatever it can convert and leaves the rest
 * absent. The requests go through outgoingPacket, which adds the packet type and takes the id from
 * the clock.
 */
#include "protocol/BatteryBody.h"
#include "protocol/BodyWriter.h"
#include "protocol/ConnectivityReportBody.h"
#include "protocol/RingAndMuteRequests.h"
#include "protocol/TelephonyBody.h"
#include "support/ManualClock.h"
#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;

TEST(StatusBodies, BatteryNeedsANumberAndAFlag)
{
    // The extra thresholdEvent has no field in the body and does not hinder decoding.
    EXPECT_EQ(BatteryBody::decode(jsonObject(R"({"currentCharge":57,"isCharging":true,"thresholdEvent":0})")),
              (BatteryBody {57, true}));
    // Nothing is converted: a string charge, a missing flag, 1 as a flag and a fractional charge
    // each fail the body.
    for (const char* body : {R"({"currentCharge":"57","isCharging":true})", R"({"currentCharge":57})",
                             R"({"currentCharge":57,"isCharging":1})", R"({"currentCharge":5.5,"isCharging":false})"})
        EXPECT_EQ(BatteryBody::decode(jsonObject(body)), std::nullopt) << body;
}

TEST(StatusBodies, ConnectivityReadsEverySimOrNothing)
{
    const auto report = ConnectivityReportBody::decode(jsonObject(
        R"({"signalStrengths":{"1":{"networkType":"5G","signalStrength":4},"2":{"networkType":"LTE","signalStrength":1}}})"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->signalStrengths.size(), 2);
    EXPECT_EQ(report->signalStrengths.value(QStringLiteral("2")), (SignalStrength {QStringLiteral("LTE"), 1}));
    EXPECT_EQ(ConnectivityReportBody::decode(report->toJson()), report);
    // An empty map is a valid report with no SIMs, whereas a missing key or an array in its place
    // fails.
    EXPECT_TRUE(ConnectivityReportBody::decode(jsonObject(R"({"signalStrengths":{}})")));

    // In the first body SIM 1 is complete, but SIM 2 lacks its networkType, and that fails the
    // whole report. A partial report would look as if there were a single SIM.
    for (const char* body : {R"({"signalStrengths":{"1":{"networkType":"5G","signalStrength":4},"2":{"signalStrength":1}}})",
                             R"({"signalStrengths":{"1":3}})", R"({"signalStrengths":[]})", R"({})"})
        EXPECT_EQ(ConnectivityReportBody::decode(jsonObject(body)), std::nullopt) << body;
}

TEST(StatusBodies, TelephonyReadsEveryFieldLeniently)
{
    // The number 5550123 becomes text and the string "true" becomes a flag. In a notification the
    // same "true" for isCancel reads as absent.
    const auto call = TelephonyBody::decode(jsonObject(
        R"({"event":"ringing","phoneNumber":5550123,"contactName":"Ann","phoneThumbnail":"iVBO\nRw==","isCancel":"true"})"));
    EXPECT_EQ(call, (TelephonyBody {QStringLiteral("ringing"), QStringLiteral("5550123"), QStringLiteral("Ann"),
                                    QStringLiteral("iVBO\nRw=="), true}));
    // No field is required, so even an empty object gives a body.
    EXPECT_EQ(TelephonyBody::decode({}), TelephonyBody {});
    EXPECT_EQ(TelephonyBody::decode(jsonObject(R"({"event":"talking"})")), (TelephonyBody {QStringLiteral("talking")}));

    struct Case { const char* body; std::optional<bool> isCancel; };
    // "TRUE" counts in any case, and both 0 and "0" mean false. Words such as "yes" and objects
    // stay absent, so an unclear value is not taken for false.
    for (const Case& c : {Case {R"({"isCancel":"TRUE"})", true}, Case {R"({"isCancel":"yes"})", std::nullopt},
                          Case {R"({"isCancel":0})", false}, Case {R"({"isCancel":"0"})", false},
                          Case {R"({"isCancel":{}})", std::nullopt}})
        EXPECT_EQ(TelephonyBody::decode(jsonObject(c.body))->isCancel, c.isCancel) << c.body;
}

TEST(StatusBodies, MuteAndRingRequestsCarryOnlyTheirBody)
{
    nimbrel::testing::ManualClock clock;
    const NetworkPacket mute = outgoingPacket(clock, TelephonyMuteRequestBody {});
    EXPECT_EQ(mute.type, QStringLiteral("kdeconnect.telephony.request_mute"));
    EXPECT_EQ(mute.body, jsonObject(R"({"action":"mute"})"));
    // This holds as long as the manual clock has not moved since the packet was made.
    EXPECT_EQ(mute.id, clock.now().toMSecsSinceEpoch());

    const NetworkPacket ring = outgoingPacket(clock, FindMyPhoneRequestBody {});
    EXPECT_EQ(ring.type, QStringLiteral("kdeconnect.findmyphone.request"));
    const QByteArray wire = ring.wireData();
    // An empty body is still written as {}, because decoding a packet without a body object fails.
    EXPECT_TRUE(wire.contains("\"body\":{}"));
    EXPECT_FALSE(wire.contains("payload"));
    // Unknown keys are ignored, so this body decodes from an object that carries something else.
    EXPECT_TRUE(FindMyPhoneRequestBody::decode(jsonObject(R"({"anything":1})")));
}
