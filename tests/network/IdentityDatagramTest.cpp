/*
 * Checks both directions of the discovery datagram: what this computer announces, and which
 * packets from a phone are accepted as an identity. The first test builds a datagram from a
 * LocalIdentity and a manual clock, then parses it back as JSON. The second feeds
 * decodeIdentityDatagram a table of variants made by phoneIdentity, which differ in type, framing
 * and length. Both work on byte arrays, so no test opens a socket.
 */
#include "protocol/LocalIdentity.h"
#include "support/Ids.h"
#include "support/ManualClock.h"
#include "network/IdentityDatagram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
using nimbrel::testing::phoneId;

// Compact JSON has no trailing newline, so callers add the line ends they need. Everything but
// name and type is fixed, so a longer plain ASCII name grows the datagram by exactly its extra
// letters.
QByteArray phoneIdentity(const QString& name = QStringLiteral("Pixel"), const char* type = "kdeconnect.identity")
{
    const QJsonObject body {{QStringLiteral("deviceId"), phoneId},
                            {QStringLiteral("deviceName"), name},
                            {QStringLiteral("deviceType"), QStringLiteral("phone")},
                            {QStringLiteral("protocolVersion"), 8},
                            {QStringLiteral("tcpPort"), 1716}};
    return QJsonDocument(QJsonObject {{QStringLiteral("id"), 1},
                                      {QStringLiteral("type"), QString::fromLatin1(type)},
                                      {QStringLiteral("body"), body}})
        .toJson(QJsonDocument::Compact);
}
} // namespace

TEST(IdentityDatagram, AnnouncesThisComputerAsOnePacketLine)
{
    nimbrel::testing::ManualClock clock;
    const QByteArray datagram = identityDatagram(
        LocalIdentity {QStringLiteral("fedcba9876543210fedcba9876543210"), QStringLiteral("Desk")}, clock);
    ASSERT_TRUE(datagram.endsWith('\n'));
    EXPECT_EQ(datagram.count('\n'), 1);
    const QJsonObject packet = QJsonDocument::fromJson(datagram).object();
    // The id is the clock's time in milliseconds. The manual clock stands still between building
    // and checking, so exact equality holds.
    EXPECT_EQ(packet.value(u"id").toInteger(), clock.now().toMSecsSinceEpoch());
    EXPECT_EQ(packet.value(u"type").toString(), u"kdeconnect.identity");
    const QJsonObject body = packet.value(u"body").toObject();
    EXPECT_EQ(body.value(u"deviceId").toString(), u"fedcba9876543210fedcba9876543210");
    EXPECT_EQ(body.value(u"deviceName").toString(), u"Desk");
    EXPECT_EQ(body.value(u"deviceType").toString(), u"desktop");
    EXPECT_EQ(body.value(u"protocolVersion").toInt(), 8);
    EXPECT_EQ(body.value(u"tcpPort").toInt(), 1716);
    // These two are totals, so a capability added to or dropped from either list changes the
    // number here.
    EXPECT_EQ(body.value(u"incomingCapabilities").toArray().size(), 13);
    EXPECT_EQ(body.value(u"outgoingCapabilities").toArray().size(), 16);
    EXPECT_FALSE(body.contains(u"targetDeviceId"));
    EXPECT_FALSE(body.contains(u"targetProtocolVersion"));
}

TEST(IdentityDatagram, ReadsOneBoundedIdentityPacket)
{
    // A name that pads the datagram to the size wanted.
    const auto sized = [](qsizetype bytes) {
        // The frame already counts the five letters of "Pixel", hence the + 5. If the frame were
        // 150 and 512 bytes were wanted, the name would get 512 - 150 + 5 = 367 letters, and 145 +
        // 367 = 512.
        const qsizetype frame = phoneIdentity().size();
        return phoneIdentity(QString(bytes - frame + 5, u'x'));
    };
    const QByteArray atBound = sized(maximumIdentityBytes);
    const QByteArray overBound = sized(maximumIdentityBytes + 1);
    ASSERT_EQ(atBound.size(), maximumIdentityBytes);
    ASSERT_EQ(overBound.size(), maximumIdentityBytes + 1);
    struct Case {
        const char* what;
        QByteArray datagram;
        bool read;
    };
    const Case cases[] = {
        {"without a newline", phoneIdentity(), true},
        {"with two newlines", phoneIdentity() + "\n\n", true},
        {"another type", phoneIdentity(QStringLiteral("Pixel"), "kdeconnect.pair"), false},
        {"not JSON", QByteArray("kdeconnect.identity\n"), false},
        {"two packets", phoneIdentity() + '\n' + phoneIdentity(), false},
        {"at the bound", atBound, true},
        {"over the bound", overBound, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<IdentityBody> identity = decodeIdentityDatagram(c.datagram);
        EXPECT_EQ(identity.has_value(), c.read);
        if (identity) {
            EXPECT_EQ(identity->deviceId, phoneId);
        }
    }
}
