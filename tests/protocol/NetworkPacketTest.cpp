/*
 * Pins the wire form of a packet: one line of compact JSON with an id, a type, a body and an
 * optional payload announcement, ended by a newline. Round trips check wireData and decode against
 * each other, and a table separates the frames decode accepts from those it answers with nullopt.
 */
#include "protocol/NetworkPacket.h"
#include "support/ManualClock.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using nimbrel::NetworkPacket;
using nimbrel::PayloadTransferInfo;

TEST(NetworkPacket, WritesCompactJsonWithOneNewlineAndPlainSlashes)
{
    nimbrel::testing::ManualClock clock(QDateTime::fromMSecsSinceEpoch(1'777'000'000'123, Qt::UTC));
    NetworkPacket packet = NetworkPacket::make(clock, QStringLiteral("kdeconnect.share.request"),
                                               {{QStringLiteral("url"), QStringLiteral("https://a.example/x?y=1")},
                                                {QStringLiteral("text"), QStringLiteral("two\nlines \"quoted\"")}});
    const QByteArray wire = packet.wireData();

    // The line break inside the text must be escaped. A raw one would end the frame early for a
    // receiver that splits at newlines.
    EXPECT_EQ(wire.count('\n'), 1);
    EXPECT_TRUE(wire.endsWith("}\n"));
    EXPECT_TRUE(wire.contains("\"https://a.example/x?y=1\""));
    EXPECT_TRUE(wire.contains("two\\nlines \\\"quoted\\\""));
    EXPECT_TRUE(wire.contains("\"id\":1777000000123"));
    // Without a payload both payload keys are left out, not written as null.
    EXPECT_FALSE(wire.contains("payload"));
    EXPECT_FALSE(wire.contains("\": ") || wire.contains(", \""));
    // chopped(1) removes the newline, which gives the frame as a line splitter would deliver it.
    // The next test decodes with the newline still attached, so both forms must work.
    EXPECT_EQ(NetworkPacket::decode(wire.chopped(1)), packet);
}

TEST(NetworkPacket, RoundTripsAPayloadAnnouncement)
{
    // The id is 2^53 + 1, the first whole number a double cannot hold. Read through a double it
    // would come back as 9007199254740992.
    NetworkPacket packet {9'007'199'254'740'993, QStringLiteral("kdeconnect.share.request"), {}, 12, PayloadTransferInfo {1739}};
    const QByteArray wire = packet.wireData();
    EXPECT_TRUE(wire.contains("\"payloadSize\":12"));
    EXPECT_TRUE(wire.contains("\"payloadTransferInfo\":{\"port\":1739}"));
    EXPECT_EQ(NetworkPacket::decode(wire), packet); // 64-bit ids survive exactly
}

TEST(NetworkPacket, DecodesOnlyWellFormedEnvelopes)
{
    struct Case { const char* frame; bool decodes; };
    // The id must be a whole number, so 1.0 passes while 1.5 and "1" fail. Null payload keys count
    // as absent, but a transfer info object without a numeric port fails the frame. The trailing
    // \r is JSON whitespace and does no harm.
    const Case cases[] = {
        {R"({"id":1,"type":"t","body":{}})", true},
        {R"({"id":1,"type":"t","body":{},"extra":[1,2]})", true},
        {"{\"id\":1,\"type\":\"t\",\"body\":{}}\r", true},
        {R"({"id":1,"type":"t","body":{},"payloadSize":null,"payloadTransferInfo":null})", true},
        {R"({"id":1.0,"type":"t","body":{}})", true},
        {R"({"id":"1","type":"t","body":{}})", false},
        {R"({"id":1.5,"type":"t","body":{}})", false},
        {R"({"id":1,"type":"t"})", false},
        {R"({"id":1,"type":7,"body":{}})", false},
        {R"({"id":1,"type":"t","body":[]})", false},
        {R"({"id":1,"type":"t","body":{},"payloadSize":"12"})", false},
        {R"({"id":1,"type":"t","body":{},"payloadTransferInfo":{}})", false},
        {R"({"id":1,"type":"t","body":{},"payloadTransferInfo":{"port":"1739"}})", false},
        {R"([1,2])", false},
        {"not json", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkPacket::decode(QByteArray(c.frame)).has_value(), c.decodes) << c.frame;
}
