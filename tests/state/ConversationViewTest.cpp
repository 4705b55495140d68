#include "state/DeviceFeatureState.h"

#include "state/MessageBannerId.h"

#include "StateFixture.h"
#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

TEST(ConversationView, AnUnknownThreadHasNoBubblesAndNoRecipients)
{
    const DeviceFeatureState state = freshState();
    EXPECT_TRUE(state.conversation(5).isEmpty());
    EXPECT_EQ(state.replyRecipients(5), std::nullopt);
}

TEST(ConversationView, BubblesComeOldestFirstWithTheirFlags)
{
    DeviceFeatureState state = freshState();
    SMSMessage sent = incoming(1, 2, 2000, "sure");
    sent.type = 2;
    sent.read.reset();
    SMSMessage unflagged = incoming(1, 3, 3000);
    unflagged.type.reset();
    state.applyMessages({unflagged, sent, incoming(1, 1, 1000, "lunch?")}, 2);

    const QList<Message> bubbles = state.conversation(1);
    EXPECT_EQ(idsOf(bubbles), (QStringList {QStringLiteral("id:1"), QStringLiteral("id:2"), QStringLiteral("id:3")}));
    EXPECT_EQ(bubbles[0].text, QStringLiteral("lunch?"));
    EXPECT_EQ(bubbles[0].sentAt, QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
    EXPECT_FALSE(bubbles[0].isFromMe);
    EXPECT_FALSE(bubbles[0].isRead);
    EXPECT_TRUE(bubbles[1].isFromMe);
    EXPECT_TRUE(bubbles[1].isRead); // no read flag counts as read
    EXPECT_FALSE(bubbles[2].isFromMe);
}

TEST(ConversationView, AttachmentRowsAreNamedByIdentifierPartOrPosition)
{
    SMSMessage message = incoming(1, 1, 1000, "");
    message.attachments = QList<SMSAttachment> {
        SMSAttachment {},
        SMSAttachment {.partId = 3, .mimeType = QStringLiteral("image/jpeg"),
                       .encodedThumbnail = QStringLiteral("iVBO\nRw==")},
        SMSAttachment {.mimeType = QStringLiteral("video/mp4"), .encodedThumbnail = QStringLiteral("not base64!")},
        SMSAttachment {.mimeType = QStringLiteral("audio/amr"), .uniqueIdentifier = QStringLiteral("part-9")},
        SMSAttachment {.uniqueIdentifier = QStringLiteral("part-10")},
    };
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/cache/part-9.amr"));
    const Message bubble = DeviceFeatureState::makeMessage(message, {{QStringLiteral("part-9"), file}});
    EXPECT_EQ(bubble.text, QString()); // the parts speak for themselves
    EXPECT_EQ(idsOf(bubble.attachments), (QStringList {QStringLiteral("part:3"), QStringLiteral("att:2"),
                                                       QStringLiteral("part-9"), QStringLiteral("part-10")}));
    EXPECT_EQ(bubble.attachments[0].thumbnail, QByteArray::fromBase64("iVBORw=="));
    EXPECT_EQ(bubble.attachments[0].partId, 3);
    EXPECT_EQ(bubble.attachments[0].mime, QStringLiteral("image/jpeg"));
    EXPECT_EQ(bubble.attachments[1].thumbnail, std::nullopt);
    EXPECT_EQ(bubble.attachments[2].localURL, file);
    EXPECT_EQ(bubble.attachments[2].uniqueIdentifier, QStringLiteral("part-9"));
    EXPECT_EQ(bubble.attachments[3].localURL, std::nullopt);

    message.attachments.reset();
    message.body.reset();
    EXPECT_EQ(DeviceFeatureState::makeMessage(message, {}).text, QStringLiteral("Attachment"));
}

TEST(ConversationView, RepliesGoToTheLatestMessageThatNamesAnyone)
{
    DeviceFeatureState state = freshState();
    SMSMessage named = incoming(1, 1, 1000);
    named.addresses = addressed({"", "+1 555 010 0199", "1 (555) 010-0199", "+1 555 010 0123"});
    named.subId = 2;
    SMSMessage nameless = incoming(1, 2, 2000);
    nameless.addresses = addressed({""});
    state.applyMessages({named, nameless}, 2);
    const QStringList distinct {QStringLiteral("+1 555 010 0199"), QStringLiteral("+1 555 010 0123")};
    EXPECT_EQ(state.replyRecipients(1), (DeviceFeatureState::ReplyRecipients {distinct, 2}));

    DeviceFeatureState unaddressed = freshState();
    unaddressed.applyMessages({nameless}, 2);
    EXPECT_EQ(unaddressed.replyRecipients(1), std::nullopt);
}

TEST(ConversationView, AMessageBannerNamesItsThread)
{
    struct Case {
        const char* id;
        std::optional<qint64> thread;
    };
    const Case cases[] = {
        {"sms-42-7", 42}, {"sms-42", 42}, {"sms-+42-7", 42}, {"sms--5", std::nullopt},
        {"sms-abc-1", std::nullopt}, {"0|chat|7", std::nullopt}, {"sms-99999999999999999999-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(smsThreadId(QString::fromUtf8(c.id)), c.thread) << c.id;
    EXPECT_EQ(smsThreadId(smsBannerId(42, 7)), 42);
}
