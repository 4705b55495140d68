/*
 * Feeds raw packet texts to the decoder and compares the typed frame that comes out. The packet
 * type picks the frame and the body decoder for that type fills it; an unhandled type, a bad body
 * or broken JSON gives nullopt with no reason attached. Some frames also carry a flag beside the
 * body, and the last test makes sure that equality takes it into account.
 */
#include "protocol/FrameDecoder.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
// Type and body are pasted in unescaped, so the body must be JSON text already.
std::optional<DecodedFrame> decode(const QByteArray& type, const QByteArray& body)
{
    return KDEFrameDecoder().decode("{\"id\":1,\"type\":\"" + type + "\",\"body\":" + body + "}");
}
} // namespace

TEST(FrameDecoder, TurnsEachStatePacketIntoItsFrame)
{
    EXPECT_EQ(decode("kdeconnect.battery", R"({"currentCharge":80,"isCharging":false})"),
              DecodedFrame(decoded_frame::Battery {BatteryBody {80, false}}));
    EXPECT_TRUE(std::holds_alternative<decoded_frame::Connectivity>(
        *decode("kdeconnect.connectivity_report", R"({"signalStrengths":{}})")));
    EXPECT_EQ(decode("kdeconnect.notification", R"({"id":"k"})"),
              DecodedFrame(decoded_frame::Notification {NotificationBody {QStringLiteral("k")}}));
    EXPECT_EQ(decode("kdeconnect.clipboard", R"({"content":"c"})"),
              DecodedFrame(decoded_frame::Clipboard {ClipboardBody {QStringLiteral("c")}, false}));
    // Both clipboard types give the same frame; the flag is what tells the connect variant from a
    // live copy.
    EXPECT_EQ(decode("kdeconnect.clipboard.connect", R"({"content":"c","timestamp":5})"),
              DecodedFrame(decoded_frame::Clipboard {ClipboardBody {QStringLiteral("c"), 5}, true}));
    EXPECT_EQ(decode("kdeconnect.sms.messages", R"({"messages":[]})"), DecodedFrame(decoded_frame::Sms {{}, false}));
    // An empty body is enough here, since the telephony fields are optional.
    EXPECT_EQ(decode("kdeconnect.telephony", "{}"), DecodedFrame(decoded_frame::Telephony {}));
}

TEST(FrameDecoder, YieldsNothingForOtherOrBrokenFrames)
{
    // isCharging is missing, and half a battery state is not passed on.
    EXPECT_EQ(decode("kdeconnect.battery", R"({"currentCharge":80})"), std::nullopt);
    EXPECT_EQ(decode("kdeconnect.notification", R"({"id":null})"), std::nullopt);
    // This packet and the identity below are of types that this decoder leaves alone.
    EXPECT_EQ(decode("kdeconnect.mpris", R"({"player":"p"})"), std::nullopt);
    EXPECT_EQ(decode("kdeconnect.identity", R"({"deviceId":"x"})"), std::nullopt);
    // Types are matched with regard to case.
    EXPECT_EQ(decode("kdeconnect.Battery", R"({"currentCharge":80,"isCharging":false})"), std::nullopt);
    EXPECT_EQ(decode("kdeconnect.telephony", "[]"), std::nullopt);

    const KDEFrameDecoder decoder;
    EXPECT_EQ(decoder.decode("{\"id\":1,\"type\":"), std::nullopt);
    EXPECT_TRUE(decoder.decode(R"({"id":2,"type":"kdeconnect.telephony","body":{"event":"ringing"}})"));
}

TEST(FrameDecoder, FramesDifferByTheirFlags)
{
    const decoded_frame::Clipboard live {ClipboardBody {QStringLiteral("c")}, false};
    EXPECT_NE(DecodedFrame(live), DecodedFrame(decoded_frame::Clipboard {live.body, true}));
    decoded_frame::Sms sms {SMSMessagesBody {{SMSMessage {.date = 1, .threadId = 2}}, 2}, false};
    const DecodedFrame pushed(sms);
    // pushed holds its own copy made before this change, so the two frames now differ in the flag
    // alone.
    sms.isListReply = true;
    EXPECT_NE(pushed, DecodedFrame(sms));
}
