/*
 * Checks the messages that open a link, before any device data. classify sorts a raw line into a
 * peer identity, a pair reply or Other, and never reports an error. The builders make pair and
 * unpair packets from a given time, and IdentityBody describes this computer, with a target when
 * one phone is dialled.
 */
#include "protocol/KDEConnectPairing.h"
#include "protocol/LocalIdentity.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace nimbrel;
namespace lf = KDEConnectPairing::link_frame;

TEST(KDEConnectPairing, ClassifiesIdentityAndPairFrames)
{
    const auto phone = KDEConnectPairing::classify(QByteArray(
        R"({"id":1,"type":"kdeconnect.identity","body":{"deviceId":"p","deviceName":"Pixel","deviceType":"phone",)"
        R"("protocolVersion":8,"targetProtocolVersion":"8","targetDeviceId":"me"}})"));
    ASSERT_TRUE(std::holds_alternative<lf::PeerIdentity>(phone));
    const IdentityBody& body = std::get<lf::PeerIdentity>(phone).body;
    // A phone may leave out its capabilities and port. The lists are then empty, and the port
    // stays unset with no default filled in.
    EXPECT_TRUE(body.incomingCapabilities.isEmpty());
    EXPECT_EQ(body.tcpPort, std::nullopt);
    EXPECT_EQ(body.targetProtocolVersion, 8); // the phone writes it as a text

    EXPECT_EQ(KDEConnectPairing::classify(QByteArray(R"({"id":1,"type":"kdeconnect.pair","body":{"pair":false}})")),
              KDEConnectPairing::LinkFrame(lf::PairReply {PairBody {false, std::nullopt}}));

    // The phone's own protocolVersion must be a number, although the target version above may be a
    // text. The rest lack the pair flag, have a type in the wrong case or of another kind, or are
    // no JSON. All of them become Other.
    for (const char* other : {
             R"({"id":1,"type":"kdeconnect.identity","body":{"deviceId":"p","deviceName":"P","deviceType":"phone","protocolVersion":"8"}})",
             R"({"id":1,"type":"kdeconnect.pair","body":{}})",
             R"({"id":1,"type":"kdeconnect.Pair","body":{"pair":true}})",
             R"({"id":1,"type":"kdeconnect.battery","body":{}})",
             "garbage",
         })
        EXPECT_TRUE(std::holds_alternative<lf::Other>(KDEConnectPairing::classify(QByteArray(other)))) << other;
}

TEST(KDEConnectPairing, BuildsPairAndUnpairPackets)
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'777'000'000'500, Qt::UTC);
    const NetworkPacket request = KDEConnectPairing::pairRequestPacket(now);
    EXPECT_EQ(request.id, 1'777'000'000'500);
    // The packet id is in milliseconds, but the timestamp in the body is in whole seconds:
    // 1'777'000'000'500 ms gives 1'777'000'000, with the half second cut off.
    EXPECT_EQ(request.body, (QJsonObject {{QStringLiteral("pair"), true}, {QStringLiteral("timestamp"), 1'777'000'000}}));
    const QByteArray unpair = KDEConnectPairing::unpairPacket(now).wireData();
    // The brace right after false shows that unpairing sends no timestamp.
    EXPECT_TRUE(unpair.contains(R"("body":{"pair":false})"));
}

TEST(KDEConnectPairing, AnnouncesThisComputerWithATargetOnlyWhenDialling)
{
    const LocalIdentity me {QString(32, u'a'), QStringLiteral("Desk")};
    const IdentityBody broadcast = IdentityBody::ofThisComputer(me);
    const QJsonObject json = broadcast.toJson();
    // Without a target both keys are left out, not written as null.
    EXPECT_FALSE(json.contains(QStringLiteral("targetDeviceId")));
    EXPECT_FALSE(json.contains(QStringLiteral("targetProtocolVersion")));
    EXPECT_EQ(json.value(QStringLiteral("deviceType")), QStringLiteral("desktop"));
    EXPECT_EQ(json.value(QStringLiteral("tcpPort")), 1716);
    // The counts pin both capability lists, so adding a capability means changing them here.
    EXPECT_EQ(broadcast.incomingCapabilities.size(), 13);
    EXPECT_EQ(broadcast.outgoingCapabilities.size(), 16);
    // Pairing is handled but not announced as a capability.
    EXPECT_FALSE(broadcast.incomingCapabilities.contains(QStringLiteral("kdeconnect.pair")));

    // We write the target version as a number. decode reads both forms, so the round trip must
    // give an equal body.
    const IdentityBody dialled = IdentityBody::ofThisComputer(me, IdentityBody::Target {QStringLiteral("phone"), 7});
    EXPECT_EQ(IdentityBody::decode(dialled.toJson()), dialled);
    EXPECT_EQ(dialled.toJson().value(QStringLiteral("targetProtocolVersion")), 7);
}
