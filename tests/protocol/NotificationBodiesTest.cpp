/*
 * Pins the notification bodies in both directions. An incoming notification is read forgivingly:
 * its id decides whether there is a body at all, and other malformed fields turn into absent ones.
 * Outgoing requests pass through outgoingPacket, which joins a body with its packet type, and are
 * compared key by key as whole objects. Reading those requests back is strict, with no conversion
 * between JSON types.
 */
#include "protocol/BodyWriter.h"
#include "protocol/NotificationBody.h"
#include "protocol/NotificationRequests.h"
#include "support/ManualClock.h"
#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::jsonObject;

TEST(NotificationBodies, ReadsAFullNotificationAsThePhoneWritesIt)
{
    const auto body = NotificationBody::decode(jsonObject(
        R"({"id":"0|com.chat|12|null|10123","appName":"Chat","title":"Ann","text":"Lunch?","ticker":"Ann: Lunch?",)"
        R"("time":"1777000000123","isClearable":true,"silent":false,"requestReplyId":"a1b2",)"
        R"("actions":["Mark as read","Mute"],"payloadHash":"d41d8cd98f00b204e9800998ecf8427e","unknown":[1]})"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->id, QStringLiteral("0|com.chat|12|null|10123"));
    EXPECT_EQ(body->time, QStringLiteral("1777000000123"));
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(body->actions, (QStringList {QStringLiteral("Mark as read"), QStringLiteral("Mute")}));
    EXPECT_EQ(body->isCancel, std::nullopt);
    // Structs are compared here, not JSON text, because the "unknown" key has no field and does
    // not come back from toJson.
    EXPECT_EQ(NotificationBody::decode(body->toJson()), body);

    const auto onlyId = NotificationBody::decode(jsonObject(R"({"id":"k"})"));
    EXPECT_EQ(onlyId, (NotificationBody {QStringLiteral("k")}));
    EXPECT_EQ(onlyId->toJson(), jsonObject(R"({"id":"k"})")); // absent fields are left out
}

TEST(NotificationBodies, OnlyAnUnusableIdFailsTheBody)
{
    // A numeric id is still usable as text, so 42 becomes "42". Booleans, null, objects, arrays
    // and a missing id are not, and they fail the body.
    EXPECT_EQ(NotificationBody::decode(jsonObject(R"({"id":42})"))->id, QStringLiteral("42"));
    for (const char* body : {R"({"id":true})", R"({"id":null})", R"({"id":{}})", R"({"id":[]})", R"({"title":"x"})"})
        EXPECT_EQ(NotificationBody::decode(jsonObject(body)), std::nullopt) << body;

    // Malformed fields degrade to absent, never drop the notification.
    const auto lenient = NotificationBody::decode(jsonObject(
        R"({"id":"k","isCancel":"true","silent":1,"actions":["Reply",3],"time":1777000000123,"title":2.5,"text":false})"));
    ASSERT_TRUE(lenient);
    EXPECT_EQ(lenient->isCancel, std::nullopt);
    EXPECT_EQ(lenient->silent, std::nullopt);
    // The 3 discards the whole list instead of leaving just "Reply". An empty list is different:
    // the last check of this test expects it to be present and empty.
    EXPECT_EQ(lenient->actions, std::nullopt);
    // All 13 digits must survive the step from number to text, with no exponent form.
    EXPECT_EQ(lenient->time, QStringLiteral("1777000000123"));
    EXPECT_EQ(lenient->title, QStringLiteral("2.5"));
    // Numbers convert to text but booleans do not, so false reads as absent and not as "false".
    EXPECT_EQ(lenient->text, std::nullopt);
    EXPECT_EQ(NotificationBody::decode(jsonObject(R"({"id":"k","actions":[]})"))->actions, QStringList());
}

TEST(NotificationBodies, RequestsCarryExactlyTheirKeys)
{
    nimbrel::testing::ManualClock clock;
    const NetworkPacket list = outgoingPacket(clock, NotificationRequestBody {});
    const NetworkPacket dismiss = outgoingPacket(clock, NotificationDismissBody {QStringLiteral("k")});
    EXPECT_EQ(list.type, QStringLiteral("kdeconnect.notification.request"));
    // Asking for the list and dismissing one entry share a packet type, so the body's key,
    // "request" or "cancel", tells them apart.
    EXPECT_EQ(dismiss.type, list.type);
    EXPECT_EQ(list.body, jsonObject(R"({"request":true})"));
    EXPECT_EQ(dismiss.body, jsonObject(R"({"cancel":"k"})"));

    const NetworkPacket reply = outgoingPacket(clock, NotificationReplyBody {QStringLiteral("a1b2"), QStringLiteral(" ok \n")});
    EXPECT_EQ(reply.type, QStringLiteral("kdeconnect.notification.reply"));
    // The reply text goes out as typed: the spaces and the line break around "ok" are not trimmed.
    EXPECT_EQ(reply.body, jsonObject(R"({"requestReplyId":"a1b2","message":" ok \n"})"));

    const NetworkPacket action = outgoingPacket(clock, NotificationActionBody {QStringLiteral("k"), QStringLiteral("Mute")});
    EXPECT_EQ(action.type, QStringLiteral("kdeconnect.notification.action"));
    EXPECT_EQ(action.body, jsonObject(R"({"key":"k","action":"Mute"})"));

    // Read back strictly: the exact kind or nothing.
    EXPECT_EQ(NotificationRequestBody::decode(jsonObject(R"({"request":"true"})")), std::nullopt);
    // The number 7 is refused here, whereas NotificationBody would turn a numeric id into text.
    EXPECT_EQ(NotificationDismissBody::decode(jsonObject(R"({"cancel":7})")), std::nullopt);
    // A reply needs both its keys; an id without a message gives nothing.
    EXPECT_EQ(NotificationReplyBody::decode(jsonObject(R"({"requestReplyId":"a"})")), std::nullopt);
    EXPECT_EQ(NotificationActionBody::decode(action.body), (NotificationActionBody {QStringLiteral("k"), QStringLiteral("Mute")}));
}
