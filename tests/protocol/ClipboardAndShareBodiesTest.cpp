/*
 * Checks the JSON bodies of clipboard and share packets in both directions. decode turns a parsed
 * object into a body or nullopt, and the packet builders write just the field they carry. A field
 * of the wrong type rejects the whole body, while a missing optional field is accepted.
 */
#include "protocol/ClipboardBody.h"
#include "protocol/ShareRequestBody.h"
#include "support/ManualClock.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;

TEST(ClipboardAndShareBodies, ClipboardNeedsTextAndAWholeTimestamp)
{
    EXPECT_EQ(ClipboardBody::decode(jsonObject(R"({"content":"hi","timestamp":1777000000123})")),
              (ClipboardBody {QStringLiteral("hi"), 1777000000123}));
    // A null timestamp counts as absent and an empty text is valid content, so the result equals a
    // default body.
    EXPECT_EQ(ClipboardBody::decode(jsonObject(R"({"content":"","timestamp":null})")), ClipboardBody {});
    // content is required. A timestamp must be a whole JSON number: neither the text "1" nor 1.5
    // is converted.
    for (const char* body : {R"({"content":5})", R"({})", R"({"content":"hi","timestamp":"1"})",
                             R"({"content":"hi","timestamp":1.5})"})
        EXPECT_EQ(ClipboardBody::decode(jsonObject(body)), std::nullopt) << body;
}

TEST(ClipboardAndShareBodies, OutgoingClipboardAndSharesCarryOnlyTheirField)
{
    nimbrel::testing::ManualClock clock;
    // An empty text makes no packet, so callers must check the result before using it.
    EXPECT_EQ(ClipboardBody::textPacket(clock, QString()), std::nullopt);
    const auto clipboard = ClipboardBody::textPacket(clock, QStringLiteral("copied"));
    ASSERT_TRUE(clipboard);
    EXPECT_EQ(clipboard->type, QStringLiteral("kdeconnect.clipboard"));
    EXPECT_EQ(clipboard->body, jsonObject(R"({"content":"copied"})"));

    const NetworkPacket link = ShareRequestBody::linkPacket(clock, QStringLiteral("https://a.example/p"));
    EXPECT_EQ(link.type, QStringLiteral("kdeconnect.share.request"));
    EXPECT_EQ(link.body, jsonObject(R"({"url":"https://a.example/p"})"));
    EXPECT_EQ(ShareRequestBody::textPacket(clock, QStringLiteral("t")).body, jsonObject(R"({"text":"t"})"));

    // Size and port travel in the packet's own payload fields; the body holds nothing but the
    // name.
    const NetworkPacket file = ShareRequestBody::fileOfferPacket(clock, QStringLiteral("a.pdf"), 1234, 1741);
    EXPECT_EQ(file.body, jsonObject(R"({"filename":"a.pdf"})"));
    EXPECT_EQ(file.payloadSize, 1234);
    EXPECT_EQ(file.payloadTransferInfo, PayloadTransferInfo {1741});
}

TEST(ClipboardAndShareBodies, ShareFieldsAreOptionalButOfTheirKind)
{
    const auto body = ShareRequestBody::decode(jsonObject(
        R"({"filename":"IMG.jpg","lastModified":1777000000000,"numberOfFiles":2,"totalPayloadSize":99,"other":1})"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->numberOfFiles, 2);
    // decode dropped the unknown key "other", so the round trip covers the known fields alone.
    EXPECT_EQ(ShareRequestBody::decode(body->toJson()), body);
    EXPECT_EQ(ShareRequestBody::decode({}), ShareRequestBody {});
    // Nothing is coerced: the text "2" is not a count and the number 1 is not a name.
    for (const char* bad : {R"({"filename":1})", R"({"text":true})", R"({"numberOfFiles":"2"})"})
        EXPECT_EQ(ShareRequestBody::decode(jsonObject(bad)), std::nullopt) << bad;
}
