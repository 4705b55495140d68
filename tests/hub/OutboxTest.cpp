/*
 * Checks how the hub sends replies, new conversations and shares, and what it keeps when a send
 * does not get through. A text that finds no link is queued, and a pass over the queue starts when
 * the phone is reported reachable. In the open conversation a send also leaves an echo, a pending
 * entry that goes once the phone shows the message. Tests that must look inside an unfinished pass
 * use HeldTransport, whose suspended calls are answered oldest first by release().
 */
#include "HeldTransport.h"
#include "HubFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::HubFixture;
using nimbrel::testing::HubFixtureOf;
using nimbrel::testing::HeldTransport;
using nimbrel::testing::finish;

TEST(Outbox, RepliesAnswerAsTheTransportDidAndEchoOnlyInTheOpenConversation)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // A body of white space alone is rejected before the transport is asked.
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("1"), QStringLiteral(" \n "), {})), SendOutcome::rejected);
    EXPECT_TRUE(f.transport.sentMessages.isEmpty());

    // The text is trimmed on its way out. No conversation is open yet, so the send leaves no echo.
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("1"), QStringLiteral("  from the menu  "), {})), SendOutcome::sent);
    EXPECT_EQ(f.transport.sentMessages.last().second, u"from the menu");
    EXPECT_TRUE(f.state().pendingTextSends.peek().isEmpty());

    hub.openConversation(QStringLiteral("1"));
    // Unlike noLink, unsendable does not put the text in the queue: the answer is rejected, and
    // the open conversation keeps the echo, marked failed.
    f.transport.sendMessageDispatch = SendDispatch::unsendable;
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("1"), QStringLiteral("nope"), {})), SendOutcome::rejected);
    ASSERT_EQ(f.state().pendingTextSends.peek().size(), 1);
    EXPECT_EQ(f.state().pendingTextSends.peek().first().status, TextSendStatus::failed);

    const OutgoingAttachment photo {QStringLiteral("a.jpg"), QStringLiteral("AA=="), QStringLiteral("image/jpeg")};
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("1"), {}, {photo}, QByteArray("jpeg"))), SendOutcome::rejected)
        << "an attachment is never queued";
    f.transport.sendMessageDispatch = SendDispatch::sent;
    // A blank body is accepted when a picture goes with it, and the echo then counts as having no
    // text. After two attempts with the picture, one entry is listed.
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("1"), QStringLiteral(" "), {photo}, QByteArray("jpeg"))), SendOutcome::sent);
    ASSERT_EQ(f.state().pendingMediaSends.peek().size(), 1);
    EXPECT_FALSE(f.state().pendingMediaSends.peek().first().hasText);
}

TEST(Outbox, ARetriedTextLeavesItsFailedEchoForAQueueEntryWhileOffline)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.openConversation(QStringLiteral("1"));
    f.transport.sendMessageDispatch = SendDispatch::unsendable;
    finish(hub.sendReply(QStringLiteral("1"), QStringLiteral("again"), {}));
    const QString id = f.state().pendingTextSends.peek().first().id;
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    // An id that matches no echo does nothing, so the count stays at the one send made above.
    hub.retryFailedText(QStringLiteral("opt:txt:unknown"));
    EXPECT_EQ(f.transport.sentMessages.size(), 1);
    // The retry meets noLink, so the text moves from the echoes to the queue. It must not stay in
    // both, or the same text would be pending twice.
    hub.retryFailedText(id);
    EXPECT_TRUE(f.state().pendingTextSends.peek().isEmpty());
    EXPECT_TRUE(hub.hasQueuedMessage(QStringLiteral("1")));
}

// Two texts that were both answered "queued" must both reach the phone, in order.
TEST(Outbox, EveryQueuedTextIsSentInTheOrderItWasQueued)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    // All three answers are set to fail, so that replies, new conversations and shares alike end
    // up in the queue.
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    f.transport.sendNewMessageResult = false;
    f.transport.shareResult = false;
    f.apply(device_event::ReachabilityChanged {false});
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("b"), QStringLiteral("b1"), {})), SendOutcome::queued);
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("a1"), {})), SendOutcome::queued);
    EXPECT_EQ(finish(hub.sendReply(QStringLiteral("b"), QStringLiteral("b2"), {})), SendOutcome::queued);
    // The address is trimmed before it is queued: the pass below delivers to "5551234". A string
    // that is no address is rejected instead of queued.
    EXPECT_EQ(finish(hub.startNewConversation(QStringLiteral(" 5551234 "), QStringLiteral("hello"))), SendOutcome::queued);
    EXPECT_EQ(finish(hub.startNewConversation(QStringLiteral("not an address"), QStringLiteral("x"))), SendOutcome::rejected);
    EXPECT_EQ(finish(hub.shareText(QStringLiteral("  https://example.org  "))), SendOutcome::queued);
    EXPECT_EQ(finish(hub.shareText(QStringLiteral("   "))), SendOutcome::rejected);
    EXPECT_TRUE(hub.hasQueuedClipboard());
    // Forgets any attempts made so far, so the comparisons below see what the pass itself sends.
    f.transport.sentMessages.clear();
    f.transport.sentShares.clear();
    f.transport.sentNewMessages.clear();

    f.transport.sendMessageDispatch = SendDispatch::sent;
    f.transport.sendNewMessageResult = true;
    f.transport.shareResult = true;
    f.apply(device_event::ReachabilityChanged {true});
    // The shared text was recognised as a web address, so it goes out trimmed and with the kind
    // url.
    EXPECT_EQ(f.transport.sentShares, (QList<ShareTarget> {{ShareTarget::Kind::url, QStringLiteral("https://example.org")}}));
    // Order is kept within a conversation, not across them: "b1" was queued before "a1", yet
    // conversation a is sent first, and "b1" still comes before "b2".
    const QList<QPair<QString, QString>> replies {{QStringLiteral("a"), QStringLiteral("a1")},
                                                  {QStringLiteral("b"), QStringLiteral("b1")},
                                                  {QStringLiteral("b"), QStringLiteral("b2")}};
    EXPECT_EQ(f.transport.sentMessages, replies);
    EXPECT_EQ(f.transport.sentNewMessages, (QList<QPair<QString, QString>> {{QStringLiteral("5551234"), QStringLiteral("hello")}}));
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty());
    EXPECT_FALSE(f.state().isFlushing.peek());
}

TEST(Outbox, AFailedEntryStaysAndKeepsTheOnesBehindItWaiting)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    f.transport.messageDispatch = SendDispatch::noLink;
    // Two texts for a and one for b. If "1" fails, "2" has to wait, or the phone could get them in
    // the wrong order; b does not depend on either.
    finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("1"), {}));
    finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("2"), {}));
    finish(hub.sendReply(QStringLiteral("b"), QStringLiteral("3"), {}));
    f.transport.calls.clear();
    f.apply(device_event::ReachabilityChanged {true}); // the link still refuses
    // "2" is not tried after "1" has failed, while the failure does not keep the pass from going
    // on to b.
    EXPECT_EQ(f.transport.calls, (QStringList {QStringLiteral("message a 1"), QStringLiteral("message b 3")}));
    // A failed entry is not taken out, so both texts of a are left for a later pass. The key is
    // "msg:" and the thread id.
    EXPECT_EQ(f.state().pendingSends.peek().value(QStringLiteral("msg:a")).size(), 2);
}

TEST(Outbox, ATriggerDuringAPassSendsNothingMore)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    f.transport.messageDispatch = SendDispatch::noLink;
    finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("1"), {}));
    f.transport.messageDispatch = SendDispatch::sent;
    f.transport.calls.clear();
    // Switched on after the text is queued, so it is the pass's send that hangs and not the one
    // above.
    f.transport.holding = true;
    f.apply(device_event::ReachabilityChanged {true});
    // This event could start a pass too. The first one is still waiting for its answer, and a
    // second would send the same text twice.
    f.apply(device_event::MessagesUpdated {});
    EXPECT_EQ(f.transport.calls.size(), 1);
    // The waiting pass resumes inside this call and runs to its end, so the queue and the flag can
    // be read at once.
    f.transport.release();
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty());
    EXPECT_FALSE(f.state().isFlushing.peek());
}

// A pass that was under way when the phone went away must not send again
// what was queued afterwards, nor remove it.
TEST(Outbox, APassFromBeforeAResetStopsAndLeavesTheNewQueueToItsOwnPass)
{
    HubFixtureOf<HeldTransport> f;
    ConnectionService& hub = f.make();
    f.pair();
    f.transport.messageDispatch = SendDispatch::noLink;
    finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("old a"), {}));
    finish(hub.sendReply(QStringLiteral("b"), QStringLiteral("old b"), {}));
    f.transport.messageDispatch = SendDispatch::sent;
    f.transport.calls.clear();
    f.transport.holding = true;
    f.apply(device_event::ReachabilityChanged {true}); // the old pass waits on "old a"

    // The reset discards the old queue, but the suspended call remains held in the transport, and
    // its answer can still arrive later.
    hub.resetDeviceState();
    // Lets the pairing and the two new sends finish at once. The call that is already held stays
    // held, since gate() reads the flag only on entry.
    f.transport.holding = false;
    f.pair();
    f.transport.messageDispatch = SendDispatch::noLink;
    finish(hub.sendReply(QStringLiteral("a"), QStringLiteral("new a"), {}));
    finish(hub.sendReply(QStringLiteral("b"), QStringLiteral("new b"), {}));
    f.transport.messageDispatch = SendDispatch::sent;
    f.transport.holding = true;
    f.apply(device_event::ReachabilityChanged {true}); // the new pass waits on "new a"
    // Both passes have made their first call by now, so whatever is recorded from here on was set
    // off by the releases.
    f.transport.calls.clear();

    // The first release answers "old a": that pass must neither go on to b nor remove "new a",
    // which sits under the same key. The second answers "new a" and lets the new pass send "new
    // b", which the third answers. That makes one recorded call.
    f.transport.release(); // the old pass's answer comes back first
    f.transport.release();
    f.transport.release();
    EXPECT_EQ(f.transport.calls, (QStringList {QStringLiteral("message b new b")}));
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty());
    EXPECT_FALSE(f.state().isFlushing.peek());
}

// Whenever the phone shows a sent message, before its answer to the send or
// after it, the echo goes: nothing stays "Sending…" beside the real message.
TEST(Outbox, AnEchoGoesOnceThePhoneShowsItsMessageWhicheverCameFirst)
{
    const OutgoingAttachment photo {QStringLiteral("a.jpg"), QStringLiteral("AA=="), QStringLiteral("image/jpeg")};
    // This message is in the conversation from the start and differs from the sent text by just a
    // question mark. It must not be taken for the sent one, or the echo would go too early.
    const Message theirs {QStringLiteral("m1"), QStringLiteral("On my way?"), QDateTime::fromSecsSinceEpoch(0, Qt::UTC),
                          false, true, {}};
    Message text {QStringLiteral("m2"), QStringLiteral("On my way"), QDateTime::fromSecsSinceEpoch(60, Qt::UTC), true,
                  true, {}};
    Message picture = text;
    picture.attachments = {{.id = QStringLiteral("p"), .mime = QStringLiteral("image/jpeg")}};
    for (const bool withPhoto : {false, true}) {
        for (const bool echoFirst : {false, true}) {
            SCOPED_TRACE(std::string(withPhoto ? "photo" : "text") + (echoFirst ? ", echo first" : ""));
            // A fresh hub for each of the four combinations, as echoes and the confirmed text
            // would otherwise carry over.
            HubFixtureOf<HeldTransport> f;
            ConnectionService& hub = f.make();
            f.pair();
            hub.openConversation(QStringLiteral("1"));
            f.apply(device_event::ConversationUpdated {QStringLiteral("1"), {theirs}});
            f.transport.holding = true;
            // A QCoro task starts running when it is called, so the send is already waiting in the
            // transport when the phone's update is applied below.
            auto sending = withPhoto ? hub.sendReply(QStringLiteral("1"), QStringLiteral("On my way"), {photo},
                                                     QByteArray("jpeg"))
                                     : hub.sendReply(QStringLiteral("1"), QStringLiteral("On my way"), {});
            const device_event::ConversationUpdated echo {QStringLiteral("1"), {theirs, withPhoto ? picture : text}};
            if (echoFirst)
                f.apply(echo);
            f.transport.release();
            EXPECT_EQ(finish(std::move(sending)), SendOutcome::sent);
            if (!echoFirst) {
                // Text and picture echoes live in separate lists; the sum checks for exactly one
                // echo whichever kind was sent.
                EXPECT_EQ(f.state().pendingTextSends.peek().size() + f.state().pendingMediaSends.peek().size(), 1);
                f.apply(echo);
            }
            EXPECT_TRUE(f.state().pendingTextSends.peek().isEmpty());
            EXPECT_TRUE(f.state().pendingMediaSends.peek().isEmpty());
            EXPECT_EQ(f.state().justConfirmedText.peek().has_value(), !withPhoto) << "a text shows Sent";
        }
    }
}
