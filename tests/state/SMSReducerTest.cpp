#include "state/DeviceFeatureState.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

// A state whose thread 42 already holds one older message.
DeviceFeatureState withHistory()
{
    DeviceFeatureState state = freshState();
    state.applyMessages({incoming(42, 1, 1000)}, 2);
    return state;
}

} // namespace

TEST(SMSReducer, ANewerUnreadTextInAKnownThreadRaisesOneBanner)
{
    DeviceFeatureState state = withHistory();
    EXPECT_EQ(state.pendingBanner, std::nullopt); // the first message of a thread is history

    const SMSMessage news = incoming(42, 7, 2000, "  on my way \n");
    const auto threads = state.applyMessages({news}, 2);
    ASSERT_TRUE(threads);
    EXPECT_EQ(threads->first().lastMessage, QStringLiteral("  on my way \n"));
    ASSERT_TRUE(state.pendingBanner);
    EXPECT_EQ(*state.pendingBanner,
              (BannerRequest {QStringLiteral("sms-42-7"), QStringLiteral("Messages"), QStringLiteral("+1 555 0100"),
                              QStringLiteral("on my way"), false, BannerRequest::Category::message, false}));

    EXPECT_EQ(state.applyMessages({news}, 2), std::nullopt);
    EXPECT_EQ(state.pendingBanner, std::nullopt);
}

TEST(SMSReducer, InOnePacketANewThreadsLaterTextCanBeNews)
{
    DeviceFeatureState state = freshState();
    SMSMessage withoutId = incoming(5, 0, 3000, " ");
    withoutId.id.reset();
    withoutId.addresses = addressed({"", "+1 555 0199"});
    state.applyMessages({incoming(5, 1, 1000), withoutId, incoming(5, 2, 2000)}, 2);
    ASSERT_TRUE(state.pendingBanner);
    // Without an id the banner is named by the date; a blank body says only that a message came.
    EXPECT_EQ(state.pendingBanner->id, QStringLiteral("sms-5-3000"));
    EXPECT_EQ(state.pendingBanner->title, QStringLiteral("+1 555 0199"));
    EXPECT_EQ(state.pendingBanner->body, QStringLiteral("New message"));
}

// The link came up at 1500: the first text from a new sender, or one that
// comes inside the refresh every new link starts, is news when dated later;
// the threads the refresh lists from before stay history.
TEST(SMSReducer, ATextDatedAfterTheLinkCameUpIsNewsEvenInANewThread)
{
    struct Case {
        const char* why;
        bool listReply;
        qint64 date;
        bool banner;
    };
    const Case cases[] = {
        {"pushed, a new thread", false, 2000, true},
        {"in the refresh, a new thread", true, 2000, true},
        {"in the refresh, from before the link", true, 1000, false},
        {"pushed, from before the link", false, 1000, false},
    };
    for (const Case& c : cases) {
        DeviceFeatureState state = freshState();
        state.linkUpAt = 1500;
        state.isReconcilingMessages = c.listReply;
        const QList<SMSMessage> messages {incoming(5, 1, c.date, "your code is 123456")};
        if (c.listReply)
            state.applyMessageList(messages, 2);
        else
            state.applyMessages(messages, 2);
        EXPECT_EQ(state.pendingBanner.has_value(), c.banner) << c.why;
    }
}

TEST(SMSReducer, OnlyReceivedUnreadTextOnlyMessagesAreNews)
{
    struct Case {
        const char* why;
        std::function<void(SMSMessage&)> change;
    };
    const Case cases[] = {
        {"attachments", [](SMSMessage& m) { m.attachments = QList<SMSAttachment> {SMSAttachment {.partId = 1}}; }},
        {"sent", [](SMSMessage& m) { m.type = 2; }},
        {"read", [](SMSMessage& m) { m.read = 1; }},
        {"no type", [](SMSMessage& m) { m.type.reset(); }},
        {"no read flag", [](SMSMessage& m) { m.read.reset(); }},
        {"not newer", [](SMSMessage& m) { m.date = 1000; }},
    };
    for (const Case& c : cases) {
        DeviceFeatureState state = withHistory();
        SMSMessage message = incoming(42, 7, 2000);
        c.change(message);
        state.applyMessages({message}, 2);
        EXPECT_EQ(state.messagesByThread.value(42).size(), 2) << c.why;
        EXPECT_EQ(state.pendingBanner, std::nullopt) << c.why;
    }
}

TEST(SMSReducer, NoBannerWhileRefreshingHiddenAtThatMessageOrAlreadyNotified)
{
    static const QString key7 = QStringLiteral("id:7");
    static const QString key1 = QStringLiteral("id:1");
    struct Case {
        const char* why;
        std::function<void(DeviceFeatureState&)> arrange;
        bool banner;
    };
    const Case cases[] = {
        {"conversations refresh", [](DeviceFeatureState& s) { s.isReconcilingMessages = true; }, false},
        {"shade refresh", [](DeviceFeatureState& s) { s.isReconcilingShade = true; }, false},
        {"hidden at it", [](DeviceFeatureState& s) { s.threadOverrides.insert(42, {.hiddenKey = key7}); }, false},
        {"read at it", [](DeviceFeatureState& s) { s.threadOverrides.insert(42, {.readKey = key7}); }, false},
        {"hidden earlier", [](DeviceFeatureState& s) { s.threadOverrides.insert(42, {.hiddenKey = key1}); }, true},
        {"notified",
         [](DeviceFeatureState& s) { s.applyNotification(notificationBody("n", "Messages", " hello "), startOfTest); },
         false},
    };
    for (const Case& c : cases) {
        DeviceFeatureState state = withHistory();
        c.arrange(state);
        state.applyMessages({incoming(42, 7, 2000)}, 2);
        EXPECT_EQ(state.pendingBanner.has_value(), c.banner) << c.why;
    }
}

TEST(SMSReducer, AnSmsAndAnMmsWithTheSameIdAreTwoMessages)
{
    // The phone numbers SMS and MMS apart: _id 7 names one of each here.
    DeviceFeatureState state = freshState();
    SMSMessage mms = incoming(42, 7, 2000, "photo");
    mms.attachments = QList<SMSAttachment> {};
    state.applyMessageList({incoming(42, 7, 1000, "text"), mms}, 2);
    ASSERT_EQ(state.messagesByThread[42].size(), 2);
    EXPECT_EQ(state.messagesByThread[42].newestKey(), QStringLiteral("mms:7"));
    EXPECT_EQ(state.conversation(42).size(), 2);
}

TEST(SMSReducer, ListRepliesDropPlaceholdersAndStampTheThreadsTheyList)
{
    DeviceFeatureState state = freshState();
    state.messageReconcileEpoch = 3;
    SMSMessage unaddressed = incoming(8, 1, 1000, " ");
    unaddressed.addresses = addressed({""});
    SMSMessage undated = incoming(9, 1, 0, "");
    // The first answer is always sent, even an empty list.
    const auto threads = state.applyMessageList({unaddressed, undated}, 2);
    ASSERT_TRUE(threads);
    EXPECT_TRUE(threads->isEmpty());
    EXPECT_TRUE(state.threadEpochById.isEmpty());
    EXPECT_EQ(state.applyMessageList({unaddressed}, 2), std::nullopt);

    // Text or a part is never a placeholder.
    SMSMessage part = unaddressed;
    part.attachments = QList<SMSAttachment> {SMSAttachment {.mimeType = QStringLiteral("image/png")}};
    SMSMessage text = undated;
    text.body = QStringLiteral("x");
    EXPECT_EQ(threadIdsOf(*state.applyMessageList({part, text}, 2)),
              (QStringList {QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(state.threadEpochById, (QHash<qint64, qint64> {{8, 3}, {9, 3}}));
}

TEST(SMSReducer, AThreadKeepsItsNewestFiveHundredAndTheRecordTwoHundredThreads)
{
    DeviceFeatureState state = freshState();
    QList<SMSMessage> history;
    for (int i = 0; i < 501; ++i)
        history.append(incoming(1, i, 10'000 + i));
    state.applyMessageList(history, 2);
    EXPECT_EQ(state.messagesByThread[1].size(), 500);
    EXPECT_FALSE(state.messagesByThread[1].find(QStringLiteral("id:0")));

    // Thread 1 is the newest; of 200 more, thread 2 has the oldest newest message.
    state.messageReconcileEpoch = 1;
    state.threadOverrides.insert(2, {.hiddenKey = QStringLiteral("id:0")});
    for (qint64 thread = 2; thread <= 201; ++thread)
        state.applyMessageList({incoming(thread, 0, thread)}, 2);
    EXPECT_EQ(state.messagesByThread.size(), 200);
    EXPECT_FALSE(state.messagesByThread.contains(2));
    EXPECT_FALSE(state.threadEpochById.contains(2));
    EXPECT_TRUE(state.threadOverrides.contains(2));
    EXPECT_TRUE(state.messagesByThread.contains(1));
}

TEST(SMSReducer, AnUnchangedPacketAnswersNothing)
{
    DeviceFeatureState state = withHistory();
    SMSMessage changed = incoming(42, 1, 1000);
    changed.read = 1;
    EXPECT_EQ(state.applyMessages({incoming(42, 1, 1000)}, 2), std::nullopt);
    const auto threads = state.applyMessages({changed}, 2);
    ASSERT_TRUE(threads);
    EXPECT_EQ(threads->first().unreadCount, 0);
}
