/*
 * Checks how a share packet is sorted into text, web link, other link or file, or refused with
 * nullopt. A file name or a payload makes it a file; otherwise text wins over a link unless the
 * text is blank. For files the size and port are checked as well, since they decide what would be
 * fetched and from where.
 */
#include "protocol/IncomingShare.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;
namespace share = incoming_inline_share;

namespace {
// Without a port the packet has no transfer info at all, which is not the same as port 0.
NetworkPacket sharePacket(const char* body, std::optional<qint64> size = {}, std::optional<qint64> port = {})
{
    NetworkPacket packet {1, QStringLiteral("kdeconnect.share.request"), jsonObject(body), size, {}};
    if (port)
        packet.payloadTransferInfo = PayloadTransferInfo {*port};
    return packet;
}

std::optional<IncomingShare> inlineShare(IncomingInlineShare share)
{
    return IncomingShare(std::move(share));
}

std::optional<IncomingShare> fileShare(const char* name, std::optional<qint64> size, std::optional<qint64> port)
{
    return IncomingShare(IncomingFileShare {QString::fromUtf8(name), size, port});
}
} // namespace

TEST(IncomingShare, TextComesBeforeALinkAndKeepsItsSpaces)
{
    EXPECT_EQ(classifyShare(sharePacket(R"({"text":"  hello \n","url":"https://a.example"})")),
              inlineShare(share::Text {QStringLiteral("  hello \n")}));
    // The text is blank, the wide space U+3000 included, so the link is used. It is trimmed, and
    // its scheme may be in capitals.
    EXPECT_EQ(classifyShare(sharePacket(R"({"text":" \n\u3000","url":"  HTTPS://a.example/x  "})")),
              inlineShare(share::Link {QUrl(QStringLiteral("HTTPS://a.example/x"))}));

    struct Case { const char* url; const char* otherLink; };
    for (const Case& c : {Case {"mailto:ann@a.example", "mailto:ann@a.example"}, Case {"http://", "http://"},
                          Case {" geo:1,2 ", "geo:1,2"}, Case {"a.example/no scheme", "a.example/no scheme"}}) {
        const QByteArray body = "{\"url\":\"" + QByteArray(c.url) + "\"}";
        EXPECT_EQ(classifyShare(sharePacket(body.constData())), inlineShare(share::OtherLink {QString::fromUtf8(c.otherLink)}))
            << c.url;
    }
    EXPECT_EQ(classifyShare(sharePacket(R"({"text":" ","url":"\n"})")), std::nullopt);
    EXPECT_EQ(classifyShare(sharePacket(R"({"text":7})")), std::nullopt);
}

TEST(IncomingShare, AFileOfUnknownOrZeroSizeIsStillAFile)
{
    // The phone counts these as sent; dropping them would lose the file.
    EXPECT_EQ(classifyShare(sharePacket(R"({"filename":"notes.txt"})")), fileShare("notes.txt", 0, {}));
    // Size -1 means unknown and becomes an empty size, while a size left out altogether counts as
    // 0, as above.
    EXPECT_EQ(classifyShare(sharePacket(R"({"filename":"live.mp4"})", -1, 1739)), fileShare("live.mp4", {}, 1739));
    EXPECT_EQ(classifyShare(sharePacket(R"({"filename":"zero"})", 0, 1740)), fileShare("zero", 0, 1740));
    // The payload decides: the text does not turn this into a text share, and the missing name
    // gets the default.
    EXPECT_EQ(classifyShare(sharePacket(R"({"text":"caption"})", 5, 1764)), fileShare("received-file", 5, 1764));
    // 8 GiB is the largest size accepted; one byte more is refused below.
    EXPECT_EQ(classifyShare(sharePacket(R"({"filename":"big.iso"})", qint64(8) << 30, 1739)),
              fileShare("big.iso", qint64(8) << 30, 1739));
}

TEST(IncomingShare, RefusesPayloadsItCannotFetchSafely)
{
    // Ports 1739 to 1764 are accepted, so 1738 and 1765 are the first ones outside. Of the
    // negative sizes, -1 alone has a meaning. A size of 10 or -1 without a port is refused,
    // because there would be bytes but nowhere to fetch them.
    struct Case { std::optional<qint64> size; std::optional<qint64> port; };
    for (const Case& c : {Case {10, 1738}, Case {10, 1765}, Case {10, 0}, Case {10, -1},
                          Case {10, 1739 + 65536}, // would pass if narrowed to 16 bits
                          Case {(qint64(8) << 30) + 1, 1739}, Case {-2, 1739}, Case {10, {}}, Case {-1, {}}})
        EXPECT_EQ(classifyShare(sharePacket(R"({"filename":"x"})", c.size, c.port)), std::nullopt)
            << c.size.value_or(0) << " " << c.port.value_or(0);
}
