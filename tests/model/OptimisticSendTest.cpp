/*
 * Checks how sends that the phone hasn't shown yet are recorded, confirmed and displayed in the
 * meantime. afterDispatch makes a record with a baseline, the number of matching own messages at
 * that moment. reconcile puts a thread's records in order of time and id and drops those for which
 * enough further own messages have arrived; merged places records among the messages of the
 * conversation. Texts match by trimmed body, media by attachment type. A send is tied to its
 * message by count and order, not by id.
 */
#include "model/OptimisticSend.h"

#include "support/Ids.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::idsOf;

namespace {

const QString thread = QStringLiteral("12");
// A fixed moment in UTC, so results don't depend on the time zone or the date of the run.
const QDateTime t0 = QDateTime(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);

Message own(const QString& text, qint64 second = 0, QList<MessageAttachment> parts = {})
{
    // The counter is shared by the tests of one run, so an id depends on what ran before.
    // Expectations have to use the message's own id, as with atZero.id, and not a literal.
    static int next = 0;
    return Message {QStringLiteral("id:%1").arg(++next), text, t0.addSecs(second), true, true, parts};
}

Message incoming(const QString& text)
{
    Message m = own(text);
    m.isFromMe = false;
    return m;
}

Message ownWith(const char* mime)
{
    return own(QString(), 0, {MessageAttachment {.id = QStringLiteral("p"), .mime = QString::fromUtf8(mime)}});
}

// baseline is passed by hand, so it has to be chosen to fit the messages a test uses. second
// shifts createdAt from t0 and so sets the send order.
TextOptimisticSend textSend(const char* id, const QString& body, qint64 baseline, qint64 second = 0,
                            TextSendStatus status = TextSendStatus::sending, const QString& threadId = thread)
{
    return TextOptimisticSend {QString::fromUtf8(id), threadId, body, baseline, t0.addSecs(second), status};
}

OptimisticSend mmsSend(const char* id, qint64 baseline, qint64 second, const QString& threadId = thread)
{
    return OptimisticSend {QString::fromUtf8(id), threadId, QByteArray("jpeg"), false, QStringLiteral("image/jpeg"),
                           baseline, t0.addSecs(second)};
}

} // namespace

TEST(TextOptimisticSend, CountsOwnMessagesWithTheSameTrimmedText)
{
    const QList<Message> messages {own(QStringLiteral("T\n")), own(QStringLiteral("t")), incoming(QStringLiteral("T")),
                                   own(QStringLiteral(" caf\u00e9")), own(QStringLiteral("cafe\u0301"))};
    // Only the first message counts: white space at the ends is trimmed but case matters, and the
    // incoming one is left out.
    EXPECT_EQ(TextOptimisticSend::sameBodyCount(messages, QStringLiteral("T")), 1);
    EXPECT_EQ(TextOptimisticSend::sameBodyCount(messages, QStringLiteral("caf\u00e9")), 2); // canonical equivalents
    // A blank body matches nothing.
    EXPECT_EQ(TextOptimisticSend::sameBodyCount(messages, QStringLiteral(" \n")), 0);
}

TEST(TextOptimisticSend, EachSendOfOneBodyWaitsForOneMoreOwnMessage)
{
    const QString T = QStringLiteral("ok");
    QList<Message> messages {own(T), own(T), own(T)};
    // A and B share the baseline 3, and A is the earlier one. A is therefore confirmed by the
    // fourth "ok" and B by the fifth; with three shown, both still wait. U has another body, so
    // these messages don't touch it.
    const QList<TextOptimisticSend> sends {textSend("opt:txt:B", T, 3, 1), textSend("opt:txt:A", T, 3, 0),
                                           textSend("opt:txt:U", QStringLiteral("other"), 0, 0)};
    // The result is in send order, not list order: A and U have the same time and go by id, and B
    // is a second later.
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, messages)),
              QStringList({QStringLiteral("opt:txt:A"), QStringLiteral("opt:txt:U"), QStringLiteral("opt:txt:B")}));
    // Confirms A alone. If each send were compared with its baseline by itself, 4 > 3 would drop B
    // as well.
    messages.append(own(T + u'\n'));
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, messages)),
              QStringList({QStringLiteral("opt:txt:U"), QStringLiteral("opt:txt:B")}));
    messages.append(own(T));
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, messages)), QStringList({QStringLiteral("opt:txt:U")}));
}

TEST(TextOptimisticSend, FailedSendsAreNeverConfirmedAndDoNotDelayOthers)
{
    // A send failed, the same text then went out; the phone shows it once.
    const QString T = QStringLiteral("ok");
    const QList<TextOptimisticSend> sends {textSend("opt:txt:1", T, 0, 0, TextSendStatus::failed),
                                           textSend("opt:txt:2", T, 0, 5)};
    // The failed send takes no place in the queue: send 2 is number 1 and needs 0 + 1 = 1 message.
    // Counting the failed one would make it wait for a second.
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, {own(T)})), QStringList({QStringLiteral("opt:txt:1")}));
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, {own(T), own(T), own(T)})),
              QStringList({QStringLiteral("opt:txt:1")}));
}

TEST(TextOptimisticSend, ReconcileReturnsOnlyThatThreadsSends)
{
    const QList<TextOptimisticSend> sends {textSend("opt:txt:1", QStringLiteral("a"), 0, 0, TextSendStatus::sending,
                                                    QStringLiteral("99")),
                                           textSend("opt:txt:2", QStringLiteral("a"), 0)};
    // There are no messages, so the send in thread 99 is missing because of its thread and not
    // because it was confirmed.
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, {})), QStringList({QStringLiteral("opt:txt:2")}));
}

TEST(TextOptimisticSend, RecordsPerTheTransportsAnswer)
{
    const QList<Message> conversation {own(QStringLiteral("hi"))};
    // The body is trimmed before it is stored and counted, so it finds the "hi" already shown and
    // gets baseline 1. Only a second "hi" can then confirm this send.
    const auto sent = TextOptimisticSend::afterDispatch(SendDispatch::sent, thread, QStringLiteral(" hi\n"),
                                                        conversation, t0);
    ASSERT_TRUE(sent);
    // After the prefix comes a UUID in capitals, without braces.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^opt:txt:[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(sent->id)
                    .hasMatch())
        << sent->id.toStdString();
    EXPECT_EQ(sent->body, QStringLiteral("hi"));
    EXPECT_EQ(sent->baselineSameBodyCount, 1);
    EXPECT_EQ(sent->createdAt, t0);
    EXPECT_EQ(sent->status, TextSendStatus::sending);
    // An unsendable text is still recorded, as failed, whereas a missing link or a blank body
    // leaves no record.
    EXPECT_EQ(TextOptimisticSend::afterDispatch(SendDispatch::unsendable, thread, QStringLiteral("x"), {}, t0)->status,
              TextSendStatus::failed);
    EXPECT_FALSE(TextOptimisticSend::afterDispatch(SendDispatch::noLink, thread, QStringLiteral("x"), {}, t0));
    EXPECT_FALSE(TextOptimisticSend::afterDispatch(SendDispatch::sent, thread, QStringLiteral(" \n"), {}, t0));
    EXPECT_NE(TextOptimisticSend::newId(), TextOptimisticSend::newId());
}

TEST(OptimisticSend, CountsOwnMessagesWithPhotosOrVideos)
{
    Message twoPhotos = ownWith("IMAGE/png");
    // Two photos in one message still count once, because messages are counted and not
    // attachments.
    twoPhotos.attachments.append(twoPhotos.attachments.first());
    Message noMime = own(QString(), 0, {MessageAttachment {.id = QStringLiteral("p")}});
    Message theirs = ownWith("image/jpeg");
    theirs.isFromMe = false;
    // The two counted are twoPhotos, whose type matches despite its capitals, and the video.
    // Audio, a missing type and an incoming photo don't count.
    EXPECT_EQ(OptimisticSend::mediaCount({twoPhotos, ownWith("video/mp4"), ownWith("audio/amr"), noMime, theirs}), 2);
}

TEST(OptimisticSend, ConfirmsByPositionInSendOrder)
{
    const QList<OptimisticSend> sends {mmsSend("opt:late", 2, 10), mmsSend("opt:early", 2, 0),
                                       mmsSend("opt:elsewhere", 0, 0, QStringLiteral("99"))};
    // The media count starts at 2, since audio is left out, and equals the baseline of both sends.
    // The video makes it 3 and confirms the earlier send; the GIF makes it 4 and confirms the
    // later one.
    QList<Message> messages {ownWith("image/jpeg"), ownWith("image/jpeg"), ownWith("audio/amr")};
    EXPECT_EQ(idsOf(OptimisticSend::reconcile(sends, thread, messages)),
              QStringList({QStringLiteral("opt:early"), QStringLiteral("opt:late")}));
    messages.append(ownWith("video/mp4"));
    EXPECT_EQ(idsOf(OptimisticSend::reconcile(sends, thread, messages)), QStringList({QStringLiteral("opt:late")}));
    messages.append(ownWith("image/gif"));
    EXPECT_TRUE(OptimisticSend::reconcile(sends, thread, messages).isEmpty());
}

TEST(OptimisticSend, RecordsOnlySentSendsWithAPreview)
{
    const auto send = OptimisticSend::afterDispatch(SendDispatch::sent, thread, QByteArray("jpeg"), true,
                                                    QStringLiteral("video/mp4"), {ownWith("image/png")}, t0);
    ASSERT_TRUE(send);
    EXPECT_TRUE(send->id.startsWith(u"opt:") && !send->id.startsWith(u"opt:txt:"));
    // Four characters for the prefix and 36 for a UUID with hyphens and no braces.
    EXPECT_EQ(send->id.size(), 4 + 36);
    EXPECT_EQ(send->baselineMediaCount, 1);
    EXPECT_TRUE(send->hasText);
    // A media send is displayed through its preview, so without one no record is made, even though
    // it was sent.
    EXPECT_FALSE(OptimisticSend::afterDispatch(SendDispatch::sent, thread, std::nullopt, false,
                                               QStringLiteral("image/jpeg"), {}, t0));
    // Unlike a text, an unsendable media send isn't kept as failed.
    EXPECT_FALSE(OptimisticSend::afterDispatch(SendDispatch::unsendable, thread, QByteArray("jpeg"), false,
                                               QStringLiteral("image/jpeg"), {}, t0));
}

TEST(OptimisticSend, MergesPendingSendsIntoConversationOrder)
{
    Message later = own(QStringLiteral("later"), 60);
    Message atZero = own(QStringLiteral("zero"), 0);
    // Being out of order, this list tells the two paths apart: with nothing to merge it comes back
    // unsorted, while merging a send sorts the phone's messages too.
    const QList<Message> unsorted {later, atZero};
    const QList<OptimisticSend> mms {mmsSend("opt:m", 0, 0)};
    const QList<TextOptimisticSend> texts {textSend("opt:txt:t", QStringLiteral("typed"), 0, 30)};

    // Nothing to merge: the very same list, even out of order.
    EXPECT_EQ(OptimisticSend::merged(unsorted, mms, std::nullopt), unsorted);
    EXPECT_EQ(OptimisticSend::merged(unsorted, mms, QStringLiteral("99")), unsorted);
    EXPECT_EQ(TextOptimisticSend::merged(unsorted, texts, QStringLiteral("99")), unsorted);

    // The media sends are already in the list when the texts are merged. Offsets of 0, 0, 30 and
    // 60 seconds then give the final order.
    const QList<Message> shown =
        TextOptimisticSend::merged(OptimisticSend::merged(unsorted, mms, thread), texts, thread);
    ASSERT_EQ(shown.size(), 4);
    // The phone's message of the same moment comes before the pending send.
    EXPECT_EQ(QStringList({shown[0].id, shown[1].id, shown[2].id, shown[3].id}),
              QStringList({atZero.id, QStringLiteral("opt:m"), QStringLiteral("opt:txt:t"), later.id}));
    // A pending media send becomes a message with empty text and one attachment, which reuses the
    // send's id and carries the preview as its thumbnail.
    EXPECT_EQ(shown[1],
              (Message {QStringLiteral("opt:m"), QString(), t0, true, true,
                        {MessageAttachment {.id = QStringLiteral("opt:m"), .mime = QStringLiteral("image/jpeg"),
                                            .thumbnail = QByteArray("jpeg")}}}));
    EXPECT_EQ(shown[2], (Message {QStringLiteral("opt:txt:t"), QStringLiteral("typed"), t0.addSecs(30), true, true, {}}));
}

TEST(OptimisticSend, ConversationOrderBreaksTiesByKindThenId)
{
    QList<Message> messages {Message {QStringLiteral("opt:a"), {}, t0}, Message {QStringLiteral("id:2"), {}, t0},
                             Message {QStringLiteral("id:10"), {}, t0}, Message {QStringLiteral("id:1"), {}, t0.addSecs(-1)}};
    // Sorts in place. At equal times ids compare as text, so id:10 comes before id:2.
    sortIntoConversationOrder(messages);
    EXPECT_EQ(QStringList({messages[0].id, messages[1].id, messages[2].id, messages[3].id}),
              QStringList({QStringLiteral("id:1"), QStringLiteral("id:10"), QStringLiteral("id:2"),
                           QStringLiteral("opt:a")}));
}

TEST(OptimisticSend, SendsOfOneMomentAreOrderedById)
{
    // Time and baseline are equal and b is listed first, so only the id can put a at the front.
    const QList<TextOptimisticSend> sends {textSend("opt:txt:b", QStringLiteral("x"), 0),
                                           textSend("opt:txt:a", QStringLiteral("x"), 0)};
    // One "x" shown: the first in send order ("a") is number 1 and is confirmed.
    EXPECT_EQ(idsOf(TextOptimisticSend::reconcile(sends, thread, {own(QStringLiteral("x"))})),
              QStringList({QStringLiteral("opt:txt:b")}));
}
