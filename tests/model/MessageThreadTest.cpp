/*
 * Checks how message threads are searched and counted, and that the built-in demo threads agree
 * with their demo conversations. A manual clock feeds MessageThread::demoThreads, and a thread
 * from that list is handed to Message::demoMessages to get its messages. The last message then has
 * to match the thread's own summary fields: text, direction and time. Times are compared as
 * differences, so the expected values don't depend on what the clock reads.
 */
#include "model/Message.h"
#include "model/MessageThread.h"

#include "support/Ids.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::idsOf;

namespace {

// The texts pass through fromUtf8, so the narrow literals have to be UTF-8 for the accented search
// cases to work. Fields not named in the initialiser keep their defaults.
MessageThread messageThread(const char* id, const char* name, const char* last, QList<QString> addresses = {})
{
    return MessageThread {.id = QString::fromUtf8(id), .contactName = QString::fromUtf8(name),
                          .addresses = addresses, .lastMessage = QString::fromUtf8(last)};
}

} // namespace

TEST(MessageThread, SearchLooksAtNamesLastMessageAndAddresses)
{
    const QList<MessageThread> threads {
        messageThread("1", "+15550100", "See you at the caf\u00e9", {QStringLiteral("+15550100")}),
        messageThread("2", "Group", "ok", {QStringLiteral("+15550111"), QStringLiteral("+15550122")}),
        messageThread("3", "Bob", "Hi"),
    };
    // Views show a matched contact's name in place of the thread's own.
    const auto shown = [](const MessageThread& t) {
        return t.id == u"1" ? QStringLiteral("Zo\u00eb Adams") : t.contactName;
    };
    // The name comes from the callback, so thread 1 is found under the returned name although its
    // contactName is a number.
    const auto search = [&](const QString& query) { return idsOf(MessageThread::filtered(threads, query, shown)); };

    // A query of white space alone trims to nothing and leaves the list unfiltered.
    EXPECT_EQ(search(QStringLiteral(" \n ")), QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Case and accents are both ignored: the query has a plain E where the shown name has an
    // accented one.
    EXPECT_EQ(search(QStringLiteral("ZOE")), QStringList({QStringLiteral("1")}));
    EXPECT_EQ(search(QStringLiteral("cafe")), QStringList({QStringLiteral("1")}));
    // Only the second address of thread 2 holds these digits, so the search has to go past the
    // first address.
    EXPECT_EQ(search(QStringLiteral("0122")), QStringList({QStringLiteral("2")}));
    EXPECT_EQ(search(QStringLiteral(" bob\n")), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(search(QStringLiteral("5550")), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(search(QStringLiteral("nobody")), QStringList());
}

TEST(MessageThread, CountsThreadsWithAnythingUnread)
{
    QList<MessageThread> threads {messageThread("1", "", ""), messageThread("2", "", ""), messageThread("3", "", "")};
    threads[0].unreadCount = 2;
    threads[2].unreadCount = 1;
    // Threads are counted, not messages: unread counts of 2, 0 and 1 give 2, where a sum would
    // give 3.
    EXPECT_EQ(MessageThread::unreadThreadCount(threads), 2);
}

TEST(MessageThread, DemoThreadsAndTheirConversations)
{
    nimbrel::testing::ManualClock clock;
    const QList<MessageThread>& threads = MessageThread::demoThreads(clock);
    // Stops here on a wrong size, since the loops below index arrays of seven entries.
    ASSERT_EQ(threads.size(), 7);
    // The creation time is worked back from thread 0, which is 120 seconds old. Thread 1 is then
    // expected at 120 - 1260 = -1140 seconds from thread 0, which is 19 minutes earlier.
    const QDateTime madeAt = threads[0].receivedAt.addSecs(120);
    const qint64 secondsAgo[] = {120, 1'260, 3'300, 8'400, 19'200, 43'200, 96'000};
    for (qsizetype i = 0; i < threads.size(); ++i) {
        const MessageThread& t = threads[i];
        EXPECT_EQ(t.receivedAt, madeAt.addSecs(-secondsAgo[i]));
        EXPECT_TRUE(t.id.startsWith(u"m-"));
        EXPECT_TRUE(t.addresses.isEmpty());
        const QList<Message> messages = Message::demoMessages(t);
        // last() and first() need a non-empty list, so an empty conversation ends the test.
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().text, t.lastMessage);
        EXPECT_EQ(messages.last().isFromMe, t.isFromMe);
        EXPECT_EQ(messages.last().sentAt, t.receivedAt);
        EXPECT_EQ(messages.first().id, t.id + QStringLiteral("-0"));
    }
    EXPECT_EQ(threads[3].contactSymbol, QStringLiteral("person.2.circle.fill"));
    EXPECT_TRUE(threads[3].lastMessage.contains(u':'));
    EXPECT_EQ(threads[4].contactSymbol, QStringLiteral("bag.circle.fill"));
    const qint64 unread[] = {2, 1, 0, 0, 0, 0, 0};
    const bool fromMe[] = {false, false, true, false, false, false, true};
    for (qsizetype i = 0; i < threads.size(); ++i) {
        EXPECT_EQ(threads[i].unreadCount, unread[i]);
        EXPECT_EQ(threads[i].isFromMe, fromMe[i]);
    }
}

TEST(MessageThread, DemoFriendConversationShowsOnlyTheLastIncomingAsUnread)
{
    nimbrel::testing::ManualClock clock;
    const MessageThread& friendThread = MessageThread::demoThreads(clock)[0];
    const QList<Message> messages = Message::demoMessages(friendThread);
    ASSERT_EQ(messages.size(), 17);
    for (qsizetype i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].isFromMe, i % 2 == 1);
        // Only index 16 is unread, although this thread's unreadCount is 2; index 14, the incoming
        // message before it, already counts as read.
        EXPECT_EQ(messages[i].isRead, i != 16) << i;
    }
    // The script keeps the fallback conversation's spacing in whole minutes.
    EXPECT_EQ(messages[0].sentAt.secsTo(messages[16].sentAt), 1'438 * 60);

    MessageThread allRead = friendThread;
    // With a count of 0 the last incoming message is read as well, so the flag follows the thread
    // that is passed in.
    allRead.unreadCount = 0;
    for (const Message& m : Message::demoMessages(allRead))
        EXPECT_TRUE(m.isRead);
}

TEST(MessageThread, DemoFallbackConversation)
{
    nimbrel::testing::ManualClock clock;
    const QList<Message>& conversation = Message::demoConversation(clock);
    ASSERT_EQ(conversation.size(), 17);
    EXPECT_EQ(conversation[0].id, QStringLiteral("s1"));
    EXPECT_EQ(conversation[16].id, QStringLiteral("s17"));
    EXPECT_FALSE(conversation[16].isFromMe);
    // That is 86,280 seconds, the same span as the 1,438 minutes checked for the friend
    // conversation.
    EXPECT_EQ(conversation[0].sentAt.secsTo(conversation[16].sentAt), 86'400 - 120);
    // An unknown thread gets the same texts.
    const QList<Message> other = Message::demoMessages(MessageThread {.id = QStringLiteral("42")});
    ASSERT_EQ(other.size(), 17);
    EXPECT_EQ(other[3].text, conversation[3].text);
    // Ids are rebuilt from the thread id and the zero-based position, so index 3 gives 42-3, while
    // the fallback's own ids count from s1.
    EXPECT_EQ(other[3].id, QStringLiteral("42-3"));
}
