/*
 * Feeds device events into the hub and checks what each does to the observable state, the pairing
 * state and the commands sent. Phone data counts only while a phone is paired, so most tests call
 * pair() first and then apply events, mixed with user actions such as replies, attachment requests
 * and the preview call. Several tests move the clock by hand to reach a time-out or to show that a
 * cancelled one stays silent. The later tests cover what is dropped and what is kept when a phone
 * is disconnected or replaced.
 */
#include "HubFixture.h"

#include "state/MessageBannerId.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::phoneStatus;
using nimbrel::testing::thread;

namespace {
PhoneNotification notification(const QString& id, const QString& app, const QString& title = {})
{
    PhoneNotification n;
    n.id = id;
    n.appName = app;
    n.title = title;
    return n;
}
} // namespace

TEST(EventHandling, PhoneDataWithoutAPairedPhoneIsDroppedAndDoesNotCountAsHeard)
{
    HubFixture f;
    f.make();
    // One event for each kind of phone data checked below, with real content where it is needed,
    // so that an event wrongly let through would leave a trace.
    const QList<DeviceEvent> events {
        device_event::StatusUpdated {phoneStatus()},
        device_event::NotificationsUpdated {{notification(QStringLiteral("1"), QStringLiteral("Chat"))}},
        device_event::MessagesUpdated {{thread(QStringLiteral("5"))}},
        device_event::ClipboardUpdated {{ClipboardItem {QStringLiteral("clip-1"), QStringLiteral("x"), {}, {}, true}}},
        device_event::MediaUpdated {MediaState {}},
        device_event::CallsUpdated {TelephonyState {CallEvent {}, {}}},
    };
    for (const DeviceEvent& event : events)
        f.apply(event);
    EXPECT_FALSE(f.state().connectedDevice.peek());
    EXPECT_TRUE(f.state().notifications.peek().isEmpty());
    EXPECT_TRUE(f.state().allThreads.peek().isEmpty());
    EXPECT_TRUE(f.state().clipboard.peek().isEmpty());
    EXPECT_FALSE(f.state().telephony.peek().currentCall);
    // Dropped data must not set this either, or a hub without a phone would claim to have heard
    // from one.
    EXPECT_FALSE(f.state().lastHeardAt.peek());
}

TEST(EventHandling, PairingAndReachabilityMoveTheConnectionState)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    hub.startDiscovery();
    const DiscoveredDevice device {QStringLiteral("a"), QStringLiteral("Pixel"), QStringLiteral("Google")};
    f.apply(device_event::Discovered {device});
    // The failure arrives after a phone was found, so the search goes on with its list instead of
    // turning into a failed state.
    f.apply(device_event::DiscoveryFailed {DiscoveryFailure::networkUnavailable});
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Searching {{device}})) << "a found phone stays listed";
    hub.requestPair(device);
    f.pair();
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Paired {phoneStatus()}));
    EXPECT_TRUE(f.state().isReachable.peek());
    // The clock has not moved since pairing, so the time last heard and the start of the sender
    // log both equal now().
    EXPECT_EQ(f.state().lastHeardAt.peek(), f.clock.now());
    EXPECT_EQ(f.state().knownSenders.peek(), (KnownSenderLog {f.clock.now(), {}})) << "a fresh log starts now";

    f.apply(device_event::ReachabilityChanged {false});
    EXPECT_EQ(hub.linkState(), LinkState::offline) << "a lost link alone starts no reconnecting wait";
    // Restoring a pairing is what starts the wait here, not the loss of the link before it.
    // Becoming reachable then ends the wait and clears its start time.
    f.apply(device_event::PairingRestored {phoneStatus()});
    EXPECT_EQ(hub.linkState(), LinkState::reconnecting);
    f.apply(device_event::ReachabilityChanged {true});
    EXPECT_EQ(hub.linkState(), LinkState::connected);
    EXPECT_EQ(f.state().reconnectingSince.peek(), std::nullopt);

    f.apply(device_event::PairingFailed {PairingFailure::rejected});
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Paired {phoneStatus()})) << "only a pairing under way fails";
}

TEST(EventHandling, NotificationsKeepTheNamesTheirAppsCameWith)
{
    HubFixture f;
    f.make();
    f.pair();
    // Both names come down to the key "chat", so there is one label for two notifications. The
    // later spelling, "CHAT", replaces " Chat ".
    f.apply(device_event::NotificationsUpdated {{notification(QStringLiteral("1"), QStringLiteral(" Chat ")),
                                                 notification(QStringLiteral("2"), QStringLiteral("CHAT"))}});
    EXPECT_EQ(f.state().notifications.peek().size(), 2);
    EXPECT_EQ(f.state().notificationAppLabels.peek(), (QHash<QString, QString> {{QStringLiteral("chat"), QStringLiteral("CHAT")}}));
    f.apply(device_event::NotificationsUpdated {});
    EXPECT_EQ(f.state().notificationAppLabels.peek().size(), 1) << "labels are never removed here";
}

TEST(EventHandling, FilesReceivedJustNowRaiseOneSignalWithTheirCount)
{
    HubFixture f;
    f.make();
    f.pair();
    // Ages are counted back from the fixture's clock, so whether a file is recent does not depend
    // on real time.
    const auto received = [&](const QString& id, qint64 secondsAgo) {
        FileTransfer file;
        file.id = id;
        file.direction = TransferDirection::fromPhone;
        file.receivedAt = f.clock.now().addSecs(-secondsAgo);
        return file;
    };
    // A file received 100 s ago is too old to announce. That keeps a list of earlier files from
    // raising a signal.
    f.apply(device_event::FilesUpdated {{received(QStringLiteral("old"), 100)}});
    EXPECT_FALSE(f.state().lastReceivedFileSignal.peek());
    // Only "a" and "b" are new, so the signal is number 1 with a count of 2, and "old" is left
    // out.
    f.apply(device_event::FilesUpdated {{received(QStringLiteral("a"), 0), received(QStringLiteral("b"), 0),
                                         received(QStringLiteral("old"), 100)}});
    EXPECT_EQ(f.state().lastReceivedFileSignal.peek(), (ReceivedFileSignal {1, 2}));
    // The number goes up to 2 while the count drops to 1. Because of the number, two signals with
    // the same count still differ.
    f.apply(device_event::FilesUpdated {{received(QStringLiteral("c"), 0)}});
    EXPECT_EQ(f.state().lastReceivedFileSignal.peek(), (ReceivedFileSignal {2, 1}));
}

TEST(EventHandling, TheKnownSenderFilterHidesThreadsAndTheirBannersUntilTheyAreKnown)
{
    HubFixture f;
    f.make();
    f.pair();
    Contact mom {QStringLiteral("u1"), 0, QStringLiteral("Mom"), {QStringLiteral("+15550001")}, std::nullopt};
    f.apply(device_event::ContactsUpdated {ContactDirectory({mom})});
    // The number is no contact's. This thread gets in because its latest message is the user's
    // own, dated 10 s after the sender log began.
    MessageThread texted = thread(QStringLiteral("3"), {QStringLiteral("+15559999")});
    texted.isFromMe = true;
    texted.receivedAt = f.clock.now().addSecs(10);
    // Thread 1 matches Mom although its number lacks the plus sign, and thread 3 was texted by the
    // user. Thread 2 is neither, so it is filtered out.
    f.apply(device_event::MessagesUpdated {{thread(QStringLiteral("1"), {QStringLiteral("15550001")}),
                                            thread(QStringLiteral("2"), {QStringLiteral("+15558888")}), texted}});
    QStringList shown;
    for (const MessageThread& t : f.state().threads.peek())
        shown.append(t.id);
    EXPECT_EQ(shown, (QStringList {QStringLiteral("1"), QStringLiteral("3")}));
    // The texted thread is remembered in the log by its id. Thread 1 is not, since its contact is
    // enough to show it.
    EXPECT_EQ(f.state().knownSenders.peek()->textedThreadIds, (QSet<QString> {QStringLiteral("3")}));
    EXPECT_EQ(f.hub->resolvedContact(f.state().threads.peek().first()).name, u"Mom");
}

TEST(EventHandling, TheOpenConversationConfirmsEchoesAndEndsAttachmentDownloads)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.openConversation(QStringLiteral("7"));
    // The reply is finished without a turn of the event loop. The spaces around the text matter
    // later: the echo says "hi", so the two match only once " hi " is trimmed.
    EXPECT_EQ(hub.sendReply(QStringLiteral("7"), QStringLiteral(" hi "), {}).isReady(), true);
    ASSERT_EQ(f.state().pendingTextSends.peek().size(), 1);
    hub.requestAttachment(QStringLiteral("7"), 1, QStringLiteral("part-1"), QStringLiteral("image/jpeg"));
    EXPECT_EQ(f.state().attachmentFetchState.peek().value(QStringLiteral("part-1")), AttachmentFetchState::downloading);

    // The phone's copy of the sent text, which also carries the requested attachment with a local
    // file. One event can thus both confirm the send and end the download.
    Message mine;
    mine.id = QStringLiteral("m1");
    mine.text = QStringLiteral("hi");
    mine.isFromMe = true;
    MessageAttachment part;
    part.uniqueIdentifier = QStringLiteral("part-1");
    part.localURL = QUrl::fromLocalFile(QStringLiteral("/tmp/x.jpg"));
    mine.attachments = {part};
    f.apply(device_event::ConversationUpdated {QStringLiteral("8"), {mine}});
    EXPECT_EQ(f.state().pendingTextSends.peek().size(), 1) << "another thread's messages confirm nothing";
    // The same message as before, now under the thread that is open and was replied to. The
    // pending text goes, the confirmation takes the clock's time, and the fetch entry is removed
    // rather than marked as done.
    f.apply(device_event::ConversationUpdated {QStringLiteral("7"), {mine}});
    EXPECT_TRUE(f.state().pendingTextSends.peek().isEmpty());
    EXPECT_EQ(f.state().justConfirmedText.peek(), (TextSentConfirmation {QStringLiteral("7"), f.clock.now()}));
    EXPECT_TRUE(f.state().attachmentFetchState.peek().isEmpty());
    // 60 s is well past the 45 s limit for a download. A timer left running would put the entry
    // back as failed.
    f.clock.advance(60s);
    EXPECT_TRUE(f.state().attachmentFetchState.peek().isEmpty()) << "its time-out went with it";
}

TEST(EventHandling, AnAttachmentThatNeverArrivesFailsAfter45SecondsAndCanBeAskedAgain)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.requestAttachment(QStringLiteral("7"), 1, QStringLiteral("p"), std::nullopt);
    // The same request while the first is still running is swallowed: no second command goes out.
    hub.requestAttachment(QStringLiteral("7"), 1, QStringLiteral("p"), std::nullopt);
    EXPECT_EQ(f.transport.sentCommands.size(), 1) << "one download per attachment at a time";
    // 44 s + 1 s reaches the limit exactly: still downloading one second before, failed on the
    // 45th.
    f.clock.advance(44s);
    EXPECT_EQ(f.state().attachmentFetchState.peek().value(QStringLiteral("p")), AttachmentFetchState::downloading);
    f.clock.advance(1s);
    EXPECT_EQ(f.state().attachmentFetchState.peek().value(QStringLiteral("p")), AttachmentFetchState::failed);
    // A failed entry does not block a new request, so the count of commands goes from 1 to 2.
    hub.requestAttachment(QStringLiteral("7"), 1, QStringLiteral("p"), std::nullopt);
    EXPECT_EQ(f.transport.sentCommands.size(), 2);
    // The phone's own report marks the failure at once, without waiting for the time-out.
    f.apply(device_event::AttachmentFetchFailed {QStringLiteral("p")});
    EXPECT_EQ(f.state().attachmentFetchState.peek().value(QStringLiteral("p")), AttachmentFetchState::failed);
}

TEST(EventHandling, CallsEndThePreviewAndContactsAnswersClearTheQuestion)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.previewIncomingCall();
    EXPECT_TRUE(f.state().isPreviewCall.peek());
    hub.muteRinger();
    EXPECT_TRUE(f.transport.sentCommands.isEmpty()) << "muting the preview sends nothing";
    // Even a report without any call counts as news from the phone and ends the preview.
    f.apply(device_event::CallsUpdated {TelephonyState {}});
    EXPECT_FALSE(f.state().isPreviewCall.peek());
    // Goes past the 8 s after which a preview ends by itself, to show that its timer brings no
    // call back.
    f.clock.advance(10s);
    EXPECT_FALSE(f.state().telephony.peek().currentCall);

    hub.requestContacts();
    EXPECT_TRUE(f.state().isAskingForContacts.peek());
    // One event does two things: it ends the asking and records that the phone did not answer.
    f.apply(device_event::ContactsUnanswered {true});
    EXPECT_FALSE(f.state().isAskingForContacts.peek());
    EXPECT_TRUE(f.state().contactsUnanswered.peek());
    // The note about unanswered contacts holds only for the current link, so losing the link
    // clears it.
    f.apply(device_event::ReachabilityChanged {false});
    EXPECT_FALSE(f.state().contactsUnanswered.peek());
}

TEST(EventHandling, ThePreviewCallEndsAfterEightSecondsUnlessACallShows)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.previewIncomingCall();
    // Stops the test here if there is no call, because the next line looks inside the optional.
    ASSERT_TRUE(f.state().telephony.peek().currentCall);
    EXPECT_EQ(f.state().telephony.peek().currentCall->contactName, u"Preview Call");
    f.clock.advance(8s);
    EXPECT_FALSE(f.state().telephony.peek().currentCall);
    // A call from the phone, even one with empty fields, takes the place that the preview would
    // need, so the request below is refused.
    f.apply(device_event::CallsUpdated {TelephonyState {CallEvent {}, {}}});
    hub.previewIncomingCall();
    EXPECT_FALSE(f.state().isPreviewCall.peek()) << "a real call is never covered by the preview";
}

TEST(EventHandling, DisconnectedEmptiesThePhonesStateAndKeepsTheSettings)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair();
    hub.setNotificationPolicy(NotificationAppPolicy::off, QStringLiteral("Chat"));
    f.apply(device_event::NotificationsUpdated {{notification(QStringLiteral("1"), QStringLiteral("Chat"))}});
    // Without a link the reply is queued instead of sent. The queue then has something in it for
    // the disconnect to empty.
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    hub.sendReply(QStringLiteral("1"), QStringLiteral("later"), {});
    EXPECT_TRUE(hub.hasQueuedMessage(QStringLiteral("1")));
    f.apply(device_event::Disconnected {});
    EXPECT_FALSE(hub.isConnected());
    EXPECT_FALSE(f.state().lastHeardAt.peek());
    EXPECT_TRUE(f.state().notifications.peek().isEmpty());
    EXPECT_FALSE(f.state().knownSenders.peek());
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty());
    // The policy belongs to the user and not to the phone, so it outlives the disconnect, as
    // opposed to the notifications, the sender log and the queued text.
    EXPECT_EQ(f.state().notificationAppPolicies.peek().value(QStringLiteral("chat")), NotificationAppPolicy::off);
    EXPECT_TRUE(std::holds_alternative<pairing_state::Idle>(hub.pairing().state()));
}

// Pairing a second phone must not show the first one's data or send it its texts.
TEST(EventHandling, PairingAnotherPhoneDropsWhatTheFirstOneLeft)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair(phoneStatus(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), QStringLiteral("Old")));
    f.apply(device_event::NotificationsUpdated {{notification(QStringLiteral("1"), QStringLiteral("Chat"))}});
    f.apply(device_event::MessagesUpdated {{thread(QStringLiteral("5"))}});
    // The text for the old phone is queued while there is no link. Sending works again before the
    // new phone is paired, so a text left in the queue would have every chance to go out.
    f.transport.sendMessageDispatch = SendDispatch::noLink;
    hub.sendReply(QStringLiteral("5"), QStringLiteral("for the old phone"), {});
    f.transport.sendMessageDispatch = SendDispatch::sent;

    hub.startDiscovery();
    const DiscoveredDevice other {QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"), QStringLiteral("New"), {}};
    hub.requestPair(other);
    f.pair(phoneStatus(other.id, QStringLiteral("New")));
    // The new phone's first, empty message list. A hub that had kept the old threads or the queue
    // would show or send them by now.
    f.apply(device_event::MessagesUpdated {});
    EXPECT_TRUE(f.state().notifications.peek().isEmpty());
    EXPECT_TRUE(f.state().allThreads.peek().isEmpty());
    EXPECT_TRUE(f.state().pendingSends.peek().isEmpty());
    // The one entry is the attempt made for the old phone, which the transport recorded although
    // it reported no link. A second entry would mean that the text was sent again.
    EXPECT_TRUE(f.transport.sentMessages.size() == 1) << "the old phone's text never reaches the new one";
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Paired {phoneStatus(other.id, QStringLiteral("New"))}));
}

// The transport forgets the paired phone once another pairing is asked for:
// the hub shows it no longer either, whether the new phone accepts or not.
TEST(EventHandling, AskingToPairAnotherPhoneDropsTheOldOneAtOnce)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    f.pair(phoneStatus(QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"), QStringLiteral("Old")));
    f.apply(device_event::NotificationsUpdated {{notification(QStringLiteral("1"), QStringLiteral("Chat"))}});
    hub.startDiscovery();
    const DiscoveredDevice other {QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"), QStringLiteral("New"), {}};
    hub.requestPair(other);
    // Checked right after the call with no event in between, so the hub itself drops the old phone
    // and does not wait for the transport to say so.
    EXPECT_FALSE(f.state().connectedDevice.peek());
    EXPECT_FALSE(f.state().isReachable.peek());
    EXPECT_TRUE(f.state().notifications.peek().isEmpty());
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Pairing {other, {}}));

    // A pairing is under way this time, so the failure does change the state. The old phone does
    // not come back with it.
    f.apply(device_event::PairingFailed {PairingFailure::rejected});
    EXPECT_FALSE(f.state().connectedDevice.peek());
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Failed {PairingFailure::rejected}));
}

TEST(EventHandling, ThePairingShowsTheKeyToCompareAndAnIdentityChangeIsKeptUntilThePinAnswers)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    // Uses the id of the phone that pair() brings in by default, so the key, the pairing and the
    // identity change below all concern one phone.
    const DiscoveredDevice device {phoneStatus().id, QStringLiteral("Pixel"), QStringLiteral("Google")};
    hub.startDiscovery();
    hub.requestPair(device);
    f.apply(device_event::PairingVerification {QStringLiteral("another"), QStringLiteral("11111111")});
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Pairing {device, {}})) << "another phone's key";
    // The id matches the phone being paired, so its key is put into the pairing state for the user
    // to compare.
    f.apply(device_event::PairingVerification {device.id, QStringLiteral("0A1B2C3D")});
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Pairing {device, QStringLiteral("0A1B2C3D")}));

    f.pair();
    f.apply(device_event::ReachabilityChanged {false});
    const device_event::PhoneIdentityChanged changed {device.id, QStringLiteral("192.168.1.9")};
    // An identity change counts only for the paired phone. This one has another id and leaves the
    // state empty.
    f.apply(device_event::PhoneIdentityChanged {QStringLiteral("another"), QStringLiteral("192.168.1.8")});
    EXPECT_FALSE(f.state().phoneIdentityChange.peek());
    f.apply(changed);
    EXPECT_EQ(f.state().phoneIdentityChange.peek(), changed);
    EXPECT_TRUE(f.state().connectedDevice.peek()) << "the pairing stays";
    // Being reachable again settles the question, so the kept change is cleared without any action
    // by the user.
    f.apply(device_event::ReachabilityChanged {true});
    EXPECT_FALSE(f.state().phoneIdentityChange.peek());
}
