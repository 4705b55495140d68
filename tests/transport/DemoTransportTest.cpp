#include "transport/DemoTransport.h"

#include "model/TransportPreference.h"
#include "support/DescriptorWatch.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "transport/DemoPhones.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace event = device_event;
namespace command = device_command;

namespace {

template <typename List>
List without(List list, const QString& id)
{
    list.removeIf([&](const auto& item) { return item.id == id; });
    return list;
}

const MessageThread& sampleThread(const Clock& clock, const QString& id)
{
    const QList<MessageThread>& threads = MessageThread::demoThreads(clock);
    return *std::find_if(threads.begin(), threads.end(), [&](const MessageThread& t) { return t.id == id; });
}

// A transport as the app builds it, with every event it sends.
struct DemoPhone {
    nimbrel::testing::TempFolder cache;
    DemoTransport transport;
    QList<DeviceEvent> events;

    explicit DemoPhone(Clock& clock)
        : transport(clock, demoResponseDelay, cache.path())
    {
        QObject::connect(&transport, &DeviceTransport::eventOccurred,
                         [this](const DeviceEvent& event) { events.append(event); });
    }
};

} // namespace

// Every command, and what the demo phone answers, 0.7 s later; a command
// without an answer returns at once and leaves no wait behind.
TEST(DemoTransport, AnswersEachCommandAfterTheResponseDelay)
{
    nimbrel::testing::ManualClock clock;
    const DemoWorld w = DemoWorld::fresh(clock);
    const DiscoveredDevice pixel = demoPhones()[0];
    const DiscoveredDevice stranger {u"0123456789abcdef0123456789abcdef"_s, u"Someone's phone"_s, u"Phone"_s};
    const QString player = w.media.players[0].name;
    const auto threadsWith = [&](const QString& id, qint64 unread) {
        QList<MessageThread> threads = w.threads;
        for (MessageThread& thread : threads) {
            if (thread.id == id)
                thread.unreadCount = unread;
        }
        return QList<DeviceEvent> {event::MessagesUpdated {threads}};
    };
    const auto freshWorld = [&](const DiscoveredDevice& device) {
        return QList<DeviceEvent> {event::PairingAccepted {demoPairingStatus(device)},
                                   event::NotificationsUpdated {w.notifications},
                                   event::MessagesUpdated {w.threads},
                                   event::ClipboardUpdated {w.clipboard},
                                   event::FilesUpdated {w.files},
                                   event::PhotosUpdated {w.photos},
                                   event::MediaUpdated {w.media},
                                   event::CallsUpdated {w.telephony},
                                   event::ContactsUpdated {ContactDirectory::demo()}};
    };
    MediaState paused = w.media;
    paused.players[0].isPlaying = false;

    struct Case {
        const char* name;
        DeviceCommand command;
        QList<DeviceEvent> answer; // empty: none, and at once
    };
    const Case cases[] = {
        {"pair with a demo phone", command::RequestPair {pixel}, freshWorld(pixel)},
        {"pair with another phone", command::RequestPair {stranger}, freshWorld(stranger)},
        {"open a conversation", command::OpenConversation {u"m-mum"_s},
         {event::ConversationUpdated {u"m-mum"_s, Message::demoMessages(sampleThread(clock, u"m-mum"_s))}}},
        {"close the conversation", command::OpenConversation {std::nullopt}, {}},
        {"dismiss a notification", command::DismissNotification {w.notifications[1].id},
         {event::NotificationsUpdated {without(w.notifications, w.notifications[1].id)}}},
        {"dismiss an unknown notification", command::DismissNotification {u"n-nothing"_s},
         {event::NotificationsUpdated {w.notifications}}},
        {"hide a notification", command::HideNotificationLocally {w.notifications[0].id},
         {event::NotificationsUpdated {without(w.notifications, w.notifications[0].id)}}},
        {"pause the player", command::MediaControl {player, media_action::Pause {}}, {event::MediaUpdated {paused}}},
        {"control an unknown player", command::MediaControl {u"Radio"_s, media_action::Next {}},
         {event::MediaUpdated {w.media}}},
        {"dismiss a missed call", command::DismissMissedCall {w.telephony.missedCalls[0].id},
         {event::CallsUpdated {{std::nullopt, without(w.telephony.missedCalls, w.telephony.missedCalls[0].id)}}}},
        {"remove a file row", command::RemoveFileRowLocally {w.files[2].id},
         {event::FilesUpdated {without(w.files, w.files[2].id)}}},
        {"hide a thread", command::HideThreadLocally {u"m-mum"_s},
         {event::MessagesUpdated {without(w.threads, u"m-mum"_s)}}},
        {"unhide a shown thread", command::UnhideThreadLocally {u"m-mum"_s}, {event::MessagesUpdated {w.threads}}},
        {"hide threads", command::HideThreadsLocally {{u"m-mum"_s, u"m-leo"_s}},
         {event::MessagesUpdated {without(without(w.threads, u"m-mum"_s), u"m-leo"_s)}}},
        {"unhide shown threads", command::UnhideThreadsLocally {{u"m-mum"_s}}, {event::MessagesUpdated {w.threads}}},
        {"mark a thread read", command::MarkThreadReadLocally {u"m-maya"_s}, threadsWith(u"m-maya"_s, 0)},
        {"mark a thread unread", command::MarkThreadUnreadLocally {u"m-jonas"_s}, threadsWith(u"m-jonas"_s, 1)},
        {"start discovery", command::StartDiscovery {},
         {event::Discovered {demoPhones()[0]}, event::Discovered {demoPhones()[1]}}},
        {"refresh media", command::RefreshMedia {}, {event::MediaUpdated {w.media}}},
        {"refresh conversations", command::RefreshConversations {}, {event::MessagesUpdated {w.threads}}},
        {"refresh contacts", command::RefreshContacts {},
         {event::ContactsUpdated {ContactDirectory::demo()}, event::ContactsUnanswered {false}}},
        {"refresh notifications", command::RefreshNotifications {}, {event::NotificationsUpdated {w.notifications}}},
        {"refresh photos", command::RefreshPhotos {}, {event::PhotosUpdated {w.photos}}},
        {"clear the call history", command::ClearCallHistory {}, {event::CallsUpdated {TelephonyState {}}}},
        {"dismiss the current call", command::DismissCurrentCall {}, {event::CallsUpdated {w.telephony}}},
        {"clear the file rows", command::ClearFileRowsLocally {}, {event::FilesUpdated {{}}}},
        {"unhide all threads", command::UnhideAllThreadsLocally {}, {event::MessagesUpdated {w.threads}}},
        {"clear read overrides", command::ClearReadOverridesLocally {}, {event::MessagesUpdated {w.threads}}},
        {"trigger an action", command::TriggerNotificationAction {w.notifications[0].id, u"Mark as read"_s}, {}},
        {"set policies", command::SetNotificationPolicies {{{u"mail"_s, NotificationAppPolicy::off}}}, {}},
        {"set alerts", command::SetNotificationAlerts {{{u"mail"_s, NotificationAlertMode::silent}}}, {}},
        {"fetch a thumbnail", command::FetchRemoteThumbnail {w.photos.items[0].id}, {}},
        {"fetch a photo", command::FetchRemoteFile {w.photos.items[0].id}, {}},
        {"fetch an attachment", command::RequestAttachment {u"m-mum"_s, 1, u"part-1"_s, u"image/jpeg"_s}, {}},
        {"expect the link", command::SetLinkExpectation {true}, {}},
        {"stop discovery", command::StopDiscovery {}, {}},
        {"cancel pairing", command::CancelPairing {}, {}},
        {"forget the phone", command::Disconnect {}, {}},
        {"ring the phone", command::RingPhone {}, {}},
        {"mute the ringer", command::MuteRinger {}, {}},
        {"reconnect now", command::ReconnectNow {}, {}},
        {"restore the pairing", command::RestorePairing {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DemoPhone phone(clock);
        QCoro::Task<> task = phone.transport.send(c.command);
        if (c.answer.isEmpty()) {
            EXPECT_TRUE(task.isReady());
            EXPECT_EQ(clock.pendingTimers(), 0);
        } else {
            clock.advance(699ms);
            EXPECT_TRUE(phone.events.isEmpty());
            EXPECT_FALSE(task.isReady());
            clock.advance(1ms);
            EXPECT_TRUE(task.isReady());
        }
        EXPECT_EQ(phone.events, c.answer);
    }
}

// The other sends only wait the delay and succeed; the full photo is not there.
TEST(DemoTransport, SendsSucceedAfterTheResponseDelay)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    struct Case {
        const char* name;
        std::function<QCoro::Task<bool>(DemoTransport&)> send;
    };
    const Case cases[] = {
        {"notification reply",
         [](DemoTransport& t) { return t.sendNotificationReply(u"n-messages-reply"_s, u"Ok"_s); }},
        {"share", [](DemoTransport& t) { return t.share({ShareTarget::Kind::url, u"https://example.org"_s}); }},
        {"clipboard", [](DemoTransport& t) { return t.sendClipboard(u"copied"_s); }},
        {"file without a descriptor", [](DemoTransport& t) { return t.shareFile(u"notes.txt"_s, 12, -1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<bool> task = c.send(phone.transport);
        clock.advance(699ms);
        EXPECT_FALSE(task.isReady());
        clock.advance(1ms);
        EXPECT_EQ(nimbrel::testing::finish(std::move(task), 0ms), true);
    }
    EXPECT_TRUE(phone.events.isEmpty());

    QCoro::Task<std::optional<QUrl>> photo = phone.transport.fullResolutionPhoto(u"demo-photo-1"_s);
    EXPECT_TRUE(photo.isReady());
    const auto answer = nimbrel::testing::finish(std::move(photo), 0ms);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(DemoTransport, SharingAFileClosesItsDescriptorAtOnce)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const nimbrel::testing::DescriptorWatch handedOver(pipeEnds[0]), kept(pipeEnds[1]);
    QCoro::Task<bool> task = phone.transport.shareFile(u"photo.jpg"_s, 2'000'000, pipeEnds[0]);
    EXPECT_TRUE(handedOver.closed());
    EXPECT_FALSE(kept.closed());
    ::close(pipeEnds[1]);
    clock.advance(700ms);
    EXPECT_EQ(nimbrel::testing::finish(std::move(task), 0ms), true);
}

// As a phone does, the demo takes a text at once and reports nothing; after
// the delay the text shows as its thread's newest message, in the
// conversation and in the list, and a pairing keeps it.
TEST(DemoTransport, ASentTextShowsAsItsThreadsNewestMessage)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    MessageThread answered = sampleThread(clock, u"m-mum"_s);
    answered.unreadCount = 0; // the newest message is ours
    const QList<Message> script = Message::demoMessages(answered);
    const auto threadsAfter = [&](const QString& last, const QDateTime& at) {
        QList<MessageThread> threads = MessageThread::demoThreads(clock);
        MessageThread mum = threads.takeAt(1);
        mum.lastMessage = last;
        mum.receivedAt = at;
        mum.unreadCount = 0;
        mum.isFromMe = true;
        threads.prepend(mum);
        return threads;
    };

    QCoro::Task<SendDispatch> first = phone.transport.sendMessage(u"m-mum"_s, u"See you soon"_s, {});
    EXPECT_EQ(nimbrel::testing::finish(std::move(first), 0ms), SendDispatch::sent);
    const Message sent0 {u"demo-sent-m-mum-0"_s, u"See you soon"_s, clock.now(), true, true, {}};
    clock.advance(699ms);
    EXPECT_TRUE(phone.events.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(phone.events, (QList<DeviceEvent> {event::ConversationUpdated {u"m-mum"_s, script + QList {sent0}},
                                                 event::MessagesUpdated {threadsAfter(u"See you soon"_s, sent0.sentAt)}}));

    // A pairing brings the world back with what was sent.
    phone.events.clear();
    auto pairing = phone.transport.send(command::RequestPair {demoPhones()[1]});
    auto opening = phone.transport.send(command::OpenConversation {u"m-mum"_s});
    clock.advance(700ms);
    EXPECT_EQ(phone.events[2], DeviceEvent(event::MessagesUpdated {threadsAfter(u"See you soon"_s, sent0.sentAt)}));
    EXPECT_EQ(phone.events.last(), DeviceEvent(event::ConversationUpdated {u"m-mum"_s, script + QList {sent0}}));

    phone.events.clear();
    const OutgoingAttachment image {u"beach.jpg"_s, u"aGVs\nbG8="_s, u"IMAGE/JPEG"_s};
    const OutgoingAttachment unnamed {QString(), u"aGVsbG8="_s, u"image/png"_s};
    const OutgoingAttachment video {u"clip.mp4"_s, u"aGVsbG8="_s, u"video/mp4"_s};
    const OutgoingAttachment broken {u"broken.jpg"_s, u"aG=Vs"_s, u"image/jpeg"_s};
    QCoro::Task<SendDispatch> second = phone.transport.sendMessage(u"m-mum"_s, QString(), {image, unnamed, video, broken});
    EXPECT_EQ(nimbrel::testing::finish(std::move(second), 0ms), SendDispatch::sent);
    const Message sent1 {u"demo-sent-m-mum-1"_s, QString(), clock.now(), true, true,
                         {{.id = u"beach.jpg"_s, .mime = u"IMAGE/JPEG"_s, .thumbnail = QByteArray("hello")},
                          {.id = u"demo-att-1"_s, .mime = u"image/png"_s, .thumbnail = QByteArray("hello")},
                          {.id = u"clip.mp4"_s, .mime = u"video/mp4"_s},
                          {.id = u"broken.jpg"_s, .mime = u"image/jpeg"_s}}};
    clock.advance(700ms);
    const QString summary = MessageAttachment::summary({u"IMAGE/JPEG"_s, u"image/png"_s, u"video/mp4"_s, u"image/jpeg"_s});
    EXPECT_EQ(phone.events,
              (QList<DeviceEvent> {event::ConversationUpdated {u"m-mum"_s, script + QList {sent0, sent1}},
                                   event::MessagesUpdated {threadsAfter(summary, sent1.sentAt)}}));
}

// A text to a number goes into the thread of that number, or of the demo's
// contact who has it, as on a phone; a new number starts a thread of its
// own, which holds only what was sent.
TEST(DemoTransport, ATextToANumberFindsOrStartsItsThread)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    const auto threadOf = [&](const QString& id) -> std::optional<MessageThread> {
        const auto* threads = phone.events.isEmpty() ? nullptr : std::get_if<event::MessagesUpdated>(&phone.events.last());
        if (!threads)
            return std::nullopt;
        for (const MessageThread& thread : threads->threads) {
            if (thread.id == id)
                return thread;
        }
        return std::nullopt;
    };
    const auto sendNew = [&](const QString& address, const QString& body) {
        phone.events.clear();
        QCoro::Task<bool> sending = phone.transport.sendNewMessage(address, body);
        EXPECT_EQ(nimbrel::testing::finish(std::move(sending), 0ms), true);
        EXPECT_TRUE(phone.events.isEmpty());
        clock.advance(700ms);
        EXPECT_EQ(phone.events.size(), 2);
    };

    sendNew(u"+44 7700 900999"_s, u"Hello there"_s);
    const std::optional<MessageThread> started = threadOf(u"m-new-1"_s);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->addresses, QList<QString> {u"+44 7700 900999"_s});
    EXPECT_EQ(started->lastMessage, u"Hello there");
    EXPECT_TRUE(started->isFromMe);
    const Message hello {u"demo-sent-m-new-1-0"_s, u"Hello there"_s, clock.now().addMSecs(-700), true, true, {}};
    EXPECT_EQ(phone.events[0], DeviceEvent(event::ConversationUpdated {u"m-new-1"_s, {hello}}));

    clock.advance(60s);
    sendNew(u"07700900999"_s, u"Again"_s);
    EXPECT_EQ(threadOf(u"m-new-1"_s)->lastMessage, u"Again") << "the same number, written otherwise";
    EXPECT_FALSE(threadOf(u"m-new-2"_s));

    // Maya's second number; her thread was hidden on this computer, and a new message brings it back.
    auto hiding = phone.transport.send(command::HideThreadLocally {u"m-maya"_s});
    clock.advance(700ms);
    sendNew(u"+44 20 7946 0832"_s, u"Dinner?"_s);
    ASSERT_TRUE(threadOf(u"m-maya"_s));
    EXPECT_EQ(threadOf(u"m-maya"_s)->lastMessage, u"Dinner?");
    const QList<Message> maya = std::get<event::ConversationUpdated>(phone.events[0]).messages;
    EXPECT_EQ(maya.size(), Message::demoMessages(sampleThread(clock, u"m-maya"_s)).size() + 1);
    EXPECT_EQ(maya.last().text, u"Dinner?");
}

// Each command changes the world when it arrives, and answers leave in the
// order their waits end, each with the values of its own moment.
TEST(DemoTransport, OverlappingAnswersKeepTheirOwnMoment)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    const QList<PhoneNotification> samples = DemoWorld::fresh(clock).notifications;
    auto first = phone.transport.send(command::DismissNotification {samples[0].id});
    clock.advance(300ms);
    auto message = phone.transport.sendMessage(u"m-leo"_s, u"Hi"_s, {});
    auto second = phone.transport.send(command::DismissNotification {samples[1].id});
    clock.advance(400ms);
    ASSERT_EQ(phone.events.size(), 1);
    EXPECT_EQ(phone.events[0], DeviceEvent(event::NotificationsUpdated {without(samples, samples[0].id)}));
    clock.advance(300ms);
    ASSERT_EQ(phone.events.size(), 4);
    EXPECT_TRUE(std::holds_alternative<event::ConversationUpdated>(phone.events[1]));
    EXPECT_TRUE(std::holds_alternative<event::MessagesUpdated>(phone.events[2]));
    EXPECT_EQ(phone.events[3],
              DeviceEvent(event::NotificationsUpdated {without(without(samples, samples[0].id), samples[1].id)}));
}

// A caller that stops waiting does not stop the answer.
TEST(DemoTransport, AnswersReachTheStreamWhenTheCallerHasGone)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    {
        QCoro::Task<> dropped = phone.transport.send(command::RefreshContacts {});
        QCoro::Task<bool> alsoDropped = phone.transport.sendClipboard(u"x"_s);
    }
    clock.advance(700ms);
    EXPECT_EQ(phone.events, (QList<DeviceEvent> {event::ContactsUpdated {ContactDirectory::demo()},
                                                 event::ContactsUnanswered {false}}));
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// The demo's photo files go with the run that made them and with its phone.
TEST(DemoTransport, PurgesItsPhotoFolderWhenItStartsAndWhenItsPhoneIsForgotten)
{
    nimbrel::testing::ManualClock clock;
    nimbrel::testing::TempFolder cache;
    const QString leftover = cache.file(u"DemoPhotos-earlier"_s);
    ASSERT_TRUE(QDir().mkdir(leftover));

    DemoTransport transport(clock, demoResponseDelay, cache.path());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    const std::optional<QString> folder = transport.photoFolder().path();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->startsWith(cache.path() + u'/'));

    QCoro::Task<> forgetting = transport.send(command::Disconnect {});
    EXPECT_TRUE(forgetting.isReady());
    EXPECT_FALSE(QFileInfo::exists(*folder));
}
