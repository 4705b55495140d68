/*
 * Drives a DeviceFeatureState through hide, unhide, read and unread marks and checks both the
 * returned lists and the stored marks. Messages go in through applyMessages, which sets what
 * counts as a thread's newest message, and each mark is tied to that message, so a newer one
 * outdates it. The mutators answer an optional: nullopt where the call has nothing to act on,
 * otherwise the new thread list.
 */
#include "state/DeviceFeatureState.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

TEST(ThreadOverrides, AHiddenThreadComesBackWithItsNextMessage)
{
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(1, 7, 1000), incoming(2, 1, 900)}, 2);
    const auto hidden = state.hideThread(1);
    ASSERT_TRUE(hidden);
    // Thread 1 is newer (1000 against 900) and would lead the list, so only thread 2 remaining
    // shows that it was left out.
    EXPECT_EQ(threadIdsOf(*hidden), QStringList {QStringLiteral("2")});
    EXPECT_EQ(state.lastThreads, hidden);
    // Hiding again still answers the list.
    EXPECT_EQ(state.hideThread(1), hidden);
    EXPECT_EQ(state.hideThread(99), std::nullopt);

    state.applyMessages({incoming(1, 8, 2000)}, 2);
    EXPECT_EQ(threadIdsOf(*state.lastThreads), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    // The mark is still stored, but it names message 7 while the newest is now 8, so it no longer
    // hides the thread.
    EXPECT_EQ(state.threadOverrides.value(1).hiddenKey, QStringLiteral("id:7"));
}

TEST(ThreadOverrides, AnMmsDoesNotInheritTheMarksOfTheSmsWithItsId)
{
    // Hidden while an SMS with _id 5 was newest; an MMS with _id 5 is a new message.
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(1, 5, 1000)}, 2);
    state.hideThread(1);
    SMSMessage mms = incoming(1, 5, 2000, "photo");
    // Thread and id equal those of the hidden SMS; the attachment is what sets this message apart.
    mms.attachments = QList<SMSAttachment> {SMSAttachment {.partId = 1, .mimeType = QStringLiteral("image/jpeg")}};
    const auto threads = state.applyMessages({mms}, 2);
    ASSERT_TRUE(threads);
    ASSERT_EQ(threads->size(), 1);
    EXPECT_EQ(threads->first().lastMessage, QStringLiteral("photo"));
    EXPECT_EQ(threads->first().unreadCount, 1);
}

TEST(ThreadOverrides, HidingSeveralSkipsThreadsWithoutMessages)
{
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(1, 1, 1000), incoming(2, 1, 900)}, 2);
    EXPECT_EQ(state.hideThreads({99}), std::nullopt);
    const auto hidden = state.hideThreads({2, 99, 1});
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(hidden->threads.isEmpty());
    // The ids follow the order of the request, 2 before 1, with the unknown 99 left out.
    EXPECT_EQ(hidden->hiddenIds, (QList<qint64> {2, 1}));

    EXPECT_EQ(state.unhideThreads({99}), std::nullopt);
    EXPECT_EQ(threadIdsOf(*state.unhideThreads({2, 99})), QStringList {QStringLiteral("2")});
    // An override left with no mark is dropped.
    EXPECT_FALSE(state.threadOverrides.contains(2));
    EXPECT_EQ(threadIdsOf(*state.unhideAllThreads()), (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(state.threadOverrides.isEmpty());
    EXPECT_EQ(state.unhideAllThreads(), std::nullopt);
}

TEST(ThreadOverrides, ReadMarksHoldUntilANewerMessage)
{
    DeviceFeatureState state = freshState();
    SMSMessage sent = incoming(2, 1, 900);
    sent.type = 2;
    state.applyMessages({incoming(1, 1, 1000), sent}, 2);

    // The list runs newest first, so first() is thread 1 (1000) and last() is thread 2 (900).
    EXPECT_EQ(state.markThreadRead(1)->first().unreadCount, 0);
    EXPECT_EQ(state.markThreadUnread(2)->last().unreadCount, 1);
    EXPECT_EQ(state.markThreadRead(99), std::nullopt);
    EXPECT_EQ(state.markThreadUnread(99), std::nullopt);

    // A new unread message ends the read mark; the phone's data decides again.
    state.applyMessages({incoming(1, 2, 2000)}, 2);
    EXPECT_EQ(state.lastThreads->first().unreadCount, 1);

    // Unhiding a thread that is only marked read changes nothing.
    const MessageOverrideStore::Marks marks = state.threadOverrides;
    EXPECT_EQ(state.unhideThread(1), std::nullopt);
    EXPECT_EQ(state.threadOverrides, marks);

    state.hideThread(2);
    const auto cleared = state.clearReadOverrides();
    ASSERT_TRUE(cleared);
    // Thread 2 keeps its entry because the hidden mark remains; thread 1 had only a read mark, so
    // its entry goes.
    EXPECT_EQ(state.threadOverrides.keys(), QList<qint64> {2}); // still hidden
    EXPECT_EQ(state.threadOverrides.value(2).unreadKey, std::nullopt);
    EXPECT_EQ(state.clearReadOverrides(), std::nullopt);
}
