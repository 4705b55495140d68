/*
 * Checks sending texts, opening and hiding conversations, and the requests that follow. SetUp
 * pairs with a phone that already has threads 42 and 43, then reads off the requests that follow
 * pairing, so each test starts with a quiet link. Sends run as coroutines that finish drives to
 * their result; the phone's side reads packets on a Background. Follow-up requests are timed, so
 * tests step time with pass before they read.
 */
#include "TransportFixture.h"

#include "model/MessageOverrideStore.h"

#include <QJsonArray>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

// A thread of one message. A subId of 0 stands for an unknown one, which a reply must leave out;
// thread 42 is built that way, while thread 43 uses 2.
QByteArray thread(qint64 thread, qint64 subId, const QString& address)
{
    const QJsonObject message {{QStringLiteral("_id"), 1},
                               {QStringLiteral("thread_id"), thread},
                               {QStringLiteral("addresses"), QJsonArray {QJsonObject {{QStringLiteral("address"), address}}}},
                               {QStringLiteral("body"), QStringLiteral("hi")},
                               {QStringLiteral("date"), 1000},
                               {QStringLiteral("type"), 1},
                               {QStringLiteral("read"), 1},
                               {QStringLiteral("sub_id"), subId},
                               {QStringLiteral("event"), 1}};
    return phonePacket(QStringLiteral("kdeconnect.sms.messages"),
                       {{QStringLiteral("version"), 2}, {QStringLiteral("messages"), QJsonArray {message}}});
}

class Messages : public TransportFixture {
protected:
    void SetUp() override
    {
        TransportFixture::SetUp();
        link = pairAccepted({thread(42, 0, QStringLiteral("+15550100")), thread(43, 2, QStringLiteral("+15550111"))});
        ASSERT_TRUE(link);
        ASSERT_TRUE(waitForEvent<de::MessagesUpdated>(2));
        pass(10s); // the list requests after pairing are over
        Background<int> drained([&] {
            int lines = 0;
            // Reading stops at the first 100 ms without a line. The count makes SetUp fail if a
            // request is added or dropped, before the tests misread the extra packets as their
            // own.
            while (link->connection->receiveLine(100ms))
                ++lines;
            return lines;
        });
        EXPECT_EQ(drained.wait(), 12); // three each of the list, shade, contacts and player requests
    }
    SendDispatch sendMessage(const QString& threadId)
    {
        QCoro::Task<SendDispatch> sending = transport->sendMessage(threadId, QStringLiteral("on my way"), {});
        // A send that gives no result counts as unsendable, so a test that expects sent or noLink
        // fails on it.
        return finish(std::move(sending)).value_or(SendDispatch::unsendable);
    }
    // The phone's next packet of the type, skipping the rest.
    std::optional<QJsonObject> phoneReads(const QString& type)
    {
        Background<std::optional<QJsonObject>> side([&] { return readUntil(*link->connection, type, 10s); });
        return side.wait(11s).value_or(std::nullopt);
    }
    std::optional<StandInPhone::Answered> link;
};

} // namespace

TEST_F(Messages, ATextGoesToTheThreadsRecipientsAndItsConversationIsAskedForAgain)
{
    // A leading plus still reads as the number 42. The address in the request comes from the
    // stored thread, not from this id.
    EXPECT_EQ(sendMessage(QStringLiteral("+42")), SendDispatch::sent);
    const std::optional<QJsonObject> request = phoneReads(QStringLiteral("kdeconnect.sms.request"));
    ASSERT_TRUE(request);
    const QJsonObject body = request->value(QStringLiteral("body")).toObject();
    EXPECT_EQ(body.value(QStringLiteral("messageBody")).toString(), QStringLiteral("on my way"));
    EXPECT_EQ(body.value(QStringLiteral("addresses")).toArray()[0].toObject().value(QStringLiteral("address")),
              QStringLiteral("+15550100"));
    EXPECT_FALSE(body.contains(QStringLiteral("subID"))); // the phone stored 0: unknown
    EXPECT_FALSE(body.contains(QStringLiteral("attachments")));

    QList<qint64> ids;
    for (int i = 0; i < 2; ++i) {
        // The conversation is asked for 500 ms after the send and again 1500 ms later, at 2000 ms.
        pass(i == 0 ? 500ms : 1500ms);
        const std::optional<QJsonObject> again = phoneReads(QStringLiteral("kdeconnect.sms.request_conversation"));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->value(QStringLiteral("body")).toObject().value(QStringLiteral("threadID")).toInteger(), 42);
        ids.append(again->value(QStringLiteral("id")).toInteger());
    }
    EXPECT_EQ(ids[0], ids[1]); // the same bytes again

    // Thread 43 was stored with 2, so this time the reply names it.
    EXPECT_EQ(sendMessage(QStringLiteral("43")), SendDispatch::sent);
    const std::optional<QJsonObject> second = phoneReads(QStringLiteral("kdeconnect.sms.request"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value(QStringLiteral("body")).toObject().value(QStringLiteral("subID")).toInteger(), 2);
}

TEST_F(Messages, WhatCannotBeAddressedIsUnsendable)
{
    // A trailing space, no digits, a hex form, and a well-formed id for which no thread exists.
    // None of them may reach the phone as a text.
    for (const char* id : {"42 ", "", "0x2a", "99"})
        EXPECT_EQ(sendMessage(QString::fromLatin1(id)), SendDispatch::unsendable) << id;
    QCoro::Task<bool> sending = transport->sendNewMessage(QString(), QStringLiteral("x"));
    EXPECT_EQ(finish(std::move(sending)), false);
}

TEST_F(Messages, AFailedWriteIsNoLinkAndEndsTheLink)
{
    // A packet left unread makes the phone's close a reset, which the next write meets.
    run(device_command::RingPhone {});
    link->connection->close(false);
    // The caller learns of the failed write from noLink, and the event below shows that the same
    // failure also took the link down.
    EXPECT_EQ(sendMessage(QStringLiteral("42")), SendDispatch::noLink);
    ASSERT_TRUE(waitForEvent<de::ReachabilityChanged>());
    EXPECT_FALSE(eventsOf<de::ReachabilityChanged>().last().reachable);
}

TEST_F(Messages, ANewTextGoesToItsAddressAndTheListIsAskedForAgain)
{
    // An empty text is still sent; it is an empty address that is refused.
    QCoro::Task<bool> sending = transport->sendNewMessage(QStringLiteral("+15550199"), QString());
    EXPECT_EQ(finish(std::move(sending)), true);
    const std::optional<QJsonObject> request = phoneReads(QStringLiteral("kdeconnect.sms.request"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value(QStringLiteral("body")).toObject().value(QStringLiteral("messageBody")), QString());
    // A new text has no thread id to ask for, so the follow-up asks for the whole list.
    pass(700ms);
    EXPECT_TRUE(phoneReads(QStringLiteral("kdeconnect.sms.request_conversations")));
}

TEST_F(Messages, OpeningAConversationShowsWhatIsKnownAndAsksForTheRest)
{
    run(device_command::OpenConversation {QStringLiteral("42")});
    // The event is there without any waiting: the one message known from pairing is shown before
    // the phone answers.
    ASSERT_EQ(eventsOf<de::ConversationUpdated>().size(), 1);
    EXPECT_EQ(eventsOf<de::ConversationUpdated>()[0].threadId, QStringLiteral("42"));
    EXPECT_EQ(eventsOf<de::ConversationUpdated>()[0].messages.size(), 1);
    const std::optional<QJsonObject> request = phoneReads(QStringLiteral("kdeconnect.sms.request_conversation"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->value(QStringLiteral("body")).toObject().value(QStringLiteral("numberToRequest")).toInteger(), 500);

    // Hiding the open thread closes it; the mark outlives a restart.
    events.clear();
    run(device_command::HideThreadLocally {QStringLiteral("42")});
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(std::holds_alternative<de::MessagesUpdated>(events[0]));
    // The emptied message list is what closes the conversation, and it comes after the thread list
    // has been updated.
    EXPECT_EQ(events[1], DeviceEvent(de::ConversationUpdated {QStringLiteral("42"), {}}));
    // Loading from the settings again, rather than asking the transport, shows that the mark was
    // written out.
    EXPECT_TRUE(MessageOverrideStore::load(phone.deviceId(), settings).value(42).hiddenKey);
}

TEST_F(Messages, RefreshesWaitForTheOneBefore)
{
    run(device_command::RefreshConversations {});
    EXPECT_TRUE(phoneReads(QStringLiteral("kdeconnect.sms.request_conversations")));
    // One refresh sends its request at once and repeats it by 1.5 s, so a refresh started now
    // falls within the one before and must send nothing.
    pass(1500ms);
    EXPECT_TRUE(phoneReads(QStringLiteral("kdeconnect.sms.request_conversations")));
    run(device_command::RefreshConversations {}); // 1.5 s after the last began
    Background<std::optional<QByteArray>> quiet([&] { return link->connection->receiveLine(300ms); });
    const std::optional<std::optional<QByteArray>> got = quiet.wait();
    // The outer optional tells whether the read finished, the inner one whether a line came. Just
    // a finished read without a line passes.
    EXPECT_TRUE(got && !*got);
}

TEST_F(Messages, FollowUpsStayWithTheLinkTheyWereFor)
{
    EXPECT_EQ(sendMessage(QStringLiteral("42")), SendDispatch::sent);
    ASSERT_TRUE(phoneReads(QStringLiteral("kdeconnect.sms.request")));
    // 600 ms covers the first follow-up, due at 500 ms; the second, due at 2000 ms, is still
    // waiting.
    pass(600ms);
    ASSERT_TRUE(phoneReads(QStringLiteral("kdeconnect.sms.request_conversation")));

    // A wake replaces the link before the second follow-up is due.
    Background<std::optional<StandInPhone::Answered>> redial([this] { return phone.answerDial(5s); });
    run(device_command::SetLinkExpectation {true});
    ASSERT_TRUE(driveUntil([&] { return eventsOf<de::ReachabilityChanged>().size() >= 2; }, 250ms));
    std::optional<StandInPhone::Answered> fresh = redial.wait().value_or(std::nullopt);
    ASSERT_TRUE(fresh);
    // Three more seconds take the clock past the 2000 ms mark, so a follow-up carried over to the
    // new link would have been sent.
    pass(3s);
    Background<QStringList> seen([&] {
        QStringList types;
        while (const std::optional<QByteArray> line = fresh->connection->receiveLine(300ms))
            types.append(QJsonDocument::fromJson(*line).object().value(QStringLiteral("type")).toString());
        return types;
    });
    const QStringList types = seen.wait().value_or(QStringList());
    // The two types differ by a final s, and contains compares whole strings, so the list request
    // cannot pass for the conversation one. Its presence also shows that the new link was carrying
    // requests, which gives the absence below its meaning.
    EXPECT_TRUE(types.contains(QStringLiteral("kdeconnect.sms.request_conversations"))); // the new link's own
    EXPECT_FALSE(types.contains(QStringLiteral("kdeconnect.sms.request_conversation")));
}
