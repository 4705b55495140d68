#include "state/DeviceFeatureState.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

TEST(ThreadList, TheNewestMessageIsTheLatestThenTheGreatestKey)
{
    ThreadMessages thread;
    for (qint64 id : {10, 9})
        thread.store(messageKey(incoming(1, id, 5000)), incoming(1, id, 5000));
    // "id:9" is greater than "id:10" as text.
    EXPECT_EQ(thread.newestKey(), QStringLiteral("id:9"));

    SMSMessage mms = incoming(1, 3, 5000);
    mms.attachments = QList<SMSAttachment> {};
    thread.store(messageKey(mms), mms);
    EXPECT_EQ(thread.newestKey(), QStringLiteral("mms:3"));
    SMSMessage synthetic = incoming(1, 0, 5000);
    synthetic.id.reset();
    thread.store(messageKey(synthetic), synthetic);
    EXPECT_TRUE(thread.newestKey().startsWith(u"syn:"));

    // A newer version of the newest message that moved back in time gives way.
    thread.store(messageKey(synthetic), incoming(1, 0, 1000));
    EXPECT_EQ(thread.newestKey(), QStringLiteral("mms:3"));
    EXPECT_EQ(thread.keysOldestFirst().first(), messageKey(synthetic));
}

TEST(ThreadList, ASummaryComesFromTheNewestMessage)
{
    SMSMessage newest = incoming(77, 4, 1777000000000, "");
    newest.addresses = addressed({"+1 555 010 0199", "", "1 (555) 010-0199", "+44 20 7946 0000"});
    newest.type = 2;
    newest.attachments = QList<SMSAttachment> {SMSAttachment {.mimeType = QStringLiteral("image/png")},
                                               SMSAttachment {.mimeType = QStringLiteral("video/mp4")}};
    const MessageThread group = DeviceFeatureState::makeThread(newest, 77, false);
    EXPECT_EQ(group.id, QStringLiteral("77"));
    EXPECT_EQ(group.addresses, (QStringList {QStringLiteral("+1 555 010 0199"), QStringLiteral("+44 20 7946 0000")}));
    EXPECT_EQ(group.contactName, QStringLiteral("+1 555 010 0199, +44 20 7946 0000"));
    EXPECT_EQ(group.contactSymbol, QStringLiteral("person.2.circle.fill"));
    EXPECT_EQ(group.lastMessage, QStringLiteral("2 attachments"));
    EXPECT_EQ(group.receivedAt, QDateTime::fromMSecsSinceEpoch(1777000000000, Qt::UTC));
    EXPECT_TRUE(group.isFromMe);
    EXPECT_EQ(group.unreadCount, 0);

    // Two spellings of one number are one address.
    newest.addresses = addressed({"+1 555 010 0199", "", "1 (555) 010-0199"});
    newest.body = QStringLiteral("hi");
    const MessageThread single = DeviceFeatureState::makeThread(newest, 77, true);
    EXPECT_EQ(single.addresses, QStringList {QStringLiteral("+1 555 010 0199")});
    EXPECT_EQ(single.contactName, QStringLiteral("+1 555 010 0199"));
    EXPECT_EQ(single.contactSymbol, QStringLiteral("person.crop.circle.fill"));
    EXPECT_EQ(single.lastMessage, QStringLiteral("hi"));
    EXPECT_EQ(single.unreadCount, 1);

    newest.addresses.reset();
    EXPECT_EQ(DeviceFeatureState::makeThread(newest, 77, false).contactName, QStringLiteral("Unknown"));
}

TEST(ThreadList, OnlyAReceivedMessageMarkedUnreadCountsUnread)
{
    DeviceFeatureState state = freshState();
    SMSMessage unflagged = incoming(1, 1, 1000);
    unflagged.read.reset();
    state.applyMessages({unflagged, incoming(2, 1, 900)}, 2);
    const auto threads = state.rebuildThreads();
    EXPECT_EQ(threads[0].unreadCount, 0);
    EXPECT_EQ(threads[1].unreadCount, 1);
}

TEST(ThreadList, ThreadsAreNewestFirstAndEqualDatesByIdDescendingAsText)
{
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(10, 1, 1000), incoming(9, 1, 1000), incoming(3, 1, 2000)}, 2);
    EXPECT_EQ(threadIdsOf(*state.lastThreads),
              (QStringList {QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("10")}));
}

TEST(ThreadList, AConversationsRefreshDropsOnlyThreadsItDidNotList)
{
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(1, 1, 1000), incoming(2, 1, 1000), incoming(3, 1, 1000)}, 2);
    state.threadEpochById = {{1, 3}, {2, 2}};
    state.messageReconcileEpoch = 4;
    state.isReconcilingMessages = true;

    // No thread listed in refresh 4: an unanswered refresh never empties the list.
    EXPECT_EQ(state.finishMessagesReconcile(4), std::nullopt);
    EXPECT_FALSE(state.isReconcilingMessages);
    EXPECT_EQ(state.messagesByThread.size(), 3);

    state.isReconcilingMessages = true;
    state.threadOverrides.insert(2, {.hiddenKey = QStringLiteral("id:1")});
    const auto threads = state.finishMessagesReconcile(3);
    ASSERT_TRUE(threads);
    EXPECT_EQ(threadIdsOf(*threads), QStringList {QStringLiteral("1")});
    EXPECT_EQ(state.lastThreads, threads);
    EXPECT_TRUE(state.isReconcilingMessages); // refresh 4 is the current one
    EXPECT_EQ(state.threadEpochById.keys(), QList<qint64> {1});
    EXPECT_TRUE(state.threadOverrides.contains(2));
    EXPECT_EQ(state.finishMessagesReconcile(3), std::nullopt);
}
