/*
 * Pins the SMS bodies: message lists and attachment names coming from the phone, and the requests
 * sent to it. List decoding has two levels of failure. A message that cannot be read is dropped
 * and its neighbours kept, while a fault in the list or its version fails the whole body. The
 * request tests compare complete JSON objects, which fixes both the constant values and the
 * absence of unused keys.
 */
#include "protocol/SMSAttachmentFileBody.h"
#include "protocol/SMSMessagesBody.h"
#include "protocol/SMSRequests.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::compact;
using nimbrel::testing::jsonObject;

namespace {
// The _id of each message read from a list whose elements differ from a good one.
QList<qint64> idsRead(const char* messagesJson)
{
    const QByteArray body = "{\"version\":2,\"messages\":" + QByteArray(messagesJson) + "}";
    const auto decoded = SMSMessagesBody::decode(jsonObject(body.constData()));
    // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
    // returns a list. The test therefore runs on, and the loop below needs its own check before it
    // reads the messages.
    EXPECT_TRUE(decoded) << messagesJson;
    QList<qint64> ids;
    // A message may lack its _id; -1 then marks its place in the result.
    for (const SMSMessage& message : decoded ? decoded->messages : QList<SMSMessage>())
        ids.append(message.id.value_or(-1));
    return ids;
}
} // namespace

TEST(SMSBodies, ReadsAnMmsAsThePhoneWritesIt)
{
    const auto body = SMSMessagesBody::decode(jsonObject(
        R"({"version":2,"messages":[{"_id":7,"thread_id":3,"date":1777000000000,"type":1,"read":0,"sub_id":0,"event":3,)"
        R"("body":"","addresses":[{"address":"+1 555 0100"},{"address":"5550101"}],)"
        R"("attachments":[{"part_id":12,"mime_type":"image/jpeg","unique_identifier":"u1","encoded_thumbnail":"iVBO\nRw=="},)"
        R"({"unique_identifier":"u2"}]}]})"));
    ASSERT_TRUE(body);
    ASSERT_EQ(body->messages.size(), 1);
    const SMSMessage& message = body->messages.first();
    EXPECT_EQ(message.threadId, 3);
    EXPECT_EQ(message.addresses->size(), 2);
    // Every attachment field is optional on its own, so an entry with nothing but a unique
    // identifier is kept.
    EXPECT_EQ(message.attachments->last(), (SMSAttachment {std::nullopt, std::nullopt, std::nullopt, QStringLiteral("u2")}));
    EXPECT_EQ(SMSMessagesBody::decode(body->toJson()), body);

    // A thread and a date are enough for a message. The missing _id and the null "read" both count
    // as absent.
    const auto bare = SMSMessagesBody::decode(jsonObject(R"({"messages":[{"thread_id":3,"date":1,"read":null}]})"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->messages.first(), (SMSMessage {.date = 1, .threadId = 3}));
    EXPECT_EQ(bare->version, std::nullopt);
}

TEST(SMSBodies, DropsOnlyTheMessagesThatCannotBeRead)
{
    // The second message has no thread_id and is left out, without ending the list there.
    EXPECT_EQ(idsRead(R"([{"_id":1,"thread_id":3,"date":1},{"_id":2,"date":1},{"_id":3,"thread_id":3,"date":1}])"),
              (QList<qint64> {1, 3}));
    // Optional fields may be missing but not of the wrong type. One bad address or attachment
    // drops the whole message, so no message appears with part of its recipients or files. A null
    // date or thread_id fails as well, because both are required.
    const char* badMiddle[] = {
        R"({"_id":"2","thread_id":3,"date":1})",
        R"({"_id":2,"thread_id":3,"date":1,"read":true})",
        R"({"_id":2,"thread_id":3,"date":1.5})",
        R"({"_id":2,"thread_id":3,"date":null})",
        R"({"_id":2,"thread_id":null,"date":1})",
        R"({"_id":2,"thread_id":3,"date":1,"body":5})",
        R"({"_id":2,"thread_id":3,"date":1,"addresses":{"address":"x"}})",
        R"({"_id":2,"thread_id":3,"date":1,"addresses":[{"address":"x"},{"number":"y"}]})",
        R"({"_id":2,"thread_id":3,"date":1,"attachments":[7]})",
        R"({"_id":2,"thread_id":3,"date":1,"attachments":[{"part_id":"12"}]})",
        R"("not a message")",
    };
    for (const char* middle : badMiddle) {
        // The bad element sits between two good ones, so ids 1 and 3 show that reading continues
        // past it and keeps the order.
        const QByteArray list = "[{\"_id\":1,\"thread_id\":3,\"date\":1}," + QByteArray(middle) + ",{\"_id\":3,\"thread_id\":3,\"date\":1}]";
        EXPECT_EQ(idsRead(list.constData()), (QList<qint64> {1, 3})) << middle;
    }
    EXPECT_EQ(idsRead("[]"), QList<qint64>());
}

TEST(SMSBodies, TheListItselfMustBeSound)
{
    // The last body has a sound message and still fails, because its version is a string. An empty
    // list, by contrast, is valid, as the test above shows.
    for (const char* body : {R"({})", R"({"messages":null})", R"({"messages":{}})",
                             R"({"messages":[{"_id":1,"thread_id":3,"date":1}],"version":"2"})"})
        EXPECT_EQ(SMSMessagesBody::decode(jsonObject(body)), std::nullopt) << body;
}

TEST(SMSBodies, RequestsCarryTheFixedValues)
{
    EXPECT_EQ(compact(SMSRequestConversationsBody {}.toJson()), QByteArray("{}"));
    // The caller gives just the thread; the count of 500 is filled in. The key is "threadID" here,
    // unlike the "thread_id" inside messages.
    EXPECT_EQ(SMSRequestConversationBody::forThread(42).toJson(), jsonObject(R"({"threadID":42,"numberToRequest":500})"));
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((SMSRequestAttachmentBody {12, QStringLiteral("u1")}.toJson()), jsonObject(R"({"part_id":12,"unique_identifier":"u1"})"));

    // With no subscription id and no attachments, both keys must be left out, not sent as null or
    // an empty array.
    const SMSRequestBody reply = SMSRequestBody::inThread({SMSAddress {QStringLiteral("5550100")}}, std::nullopt,
                                                          QStringLiteral("on my way"), {});
    EXPECT_EQ(reply.toJson(), jsonObject(R"({"addresses":[{"address":"5550100"}],"messageBody":"on my way","version":2})"));

    const OutgoingAttachment photo {QStringLiteral("p.jpg"), QStringLiteral("/9j/"), QStringLiteral("image/jpeg")};
    // A message may consist of attachments alone; its empty text is still written as
    // "messageBody".
    const SMSRequestBody mms = SMSRequestBody::inThread({SMSAddress {QStringLiteral("1")}, SMSAddress {QStringLiteral("2")}}, 4,
                                                        QString(), {photo});
    EXPECT_EQ(mms.toJson(), jsonObject(R"({"addresses":[{"address":"1"},{"address":"2"}],"messageBody":"","subID":4,"version":2,)"
                                       R"("attachments":[{"fileName":"p.jpg","base64EncodedFile":"/9j/","mimeType":"image/jpeg"}]})"));
    EXPECT_EQ(SMSRequestBody::decode(mms.toJson()), mms);
    EXPECT_EQ(SMSRequestBody::toAddress(QStringLiteral("+15550100"), QStringLiteral("hi")).toJson(),
              jsonObject(R"({"addresses":[{"address":"+15550100"}],"messageBody":"hi","version":2})"));
}

TEST(SMSBodies, AttachmentFileNamesItsPartOrNothing)
{
    // A missing filename is a valid, empty body, but one of the wrong type fails it.
    EXPECT_EQ(SMSAttachmentFileBody::decode({}), SMSAttachmentFileBody {});
    EXPECT_EQ(SMSAttachmentFileBody::decode(jsonObject(R"({"filename":"u1"})")), (SMSAttachmentFileBody {QStringLiteral("u1")}));
    EXPECT_EQ(SMSAttachmentFileBody::decode(jsonObject(R"({"filename":1})")), std::nullopt);
}
