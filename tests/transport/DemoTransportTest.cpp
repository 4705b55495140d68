/*
 * Drives DemoTransport, a simulated phone, under a hand-moved clock and compares the events it
 * emits with values taken from the demo samples. The usual path is to send a command, advance to 1
 * ms short of the 700 ms delay and see nothing, advance the last millisecond, then read the
 * recorded events. The transport keeps its state between commands, so within a test the order of
 * sends matters. Where a file is made on a worker first, the test spins until the delay's timer
 * exists and moves the clock after that.
 */
#include "transport/DemoTransport.h"

#include "model/TransportPreference.h"
#include "support/DescriptorWatch.h"
#include "support/ManualClock.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "transport/DemoPhones.h"
#include "transport/DemoSampleFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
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

// Takes the list by value, so the caller's sample stays whole and calls can be nested to drop two
// ids. An id that is not in the list leaves the result equal to the input.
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
    // Must stay above transport: members are initialised in this order, and the transport's
    // constructor is given cache.path(). In the other direction, the folder object outlives the
    // transport.
    nimbrel::testing::TempFolder cache;
    DemoTransport transport;
    QList<DeviceEvent> events;

    // The connection is made once the transport is built, so events holds what is emitted from
    // then on. The lambda keeps this, so a DemoPhone has to stay where it was constructed.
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
    // The reference for the expected answers. No phone gets hold of this copy, so a wrong change
    // inside a phone cannot slip into the values it is compared with.
    const DemoWorld w = DemoWorld::fresh(clock);
    const DiscoveredDevice pixel = demoPhones()[0];
    // Neither of the two demo phones. Pairing with it must give the same world as pairing with the
    // first one; just the status in PairingAccepted depends on the device.
    const DiscoveredDevice stranger {u"0123456789abcdef0123456789abcdef"_s, u"Someone's phone"_s, u"Phone"_s};
    const QString player = w.media.players[0].name;
    // Changes the count of the matching thread and nothing else. The whole list is compared, so
    // marking a thread read or unread must not reorder the others.
    const auto threadsWith = [&](const QString& id, qint64 unread) {
        QList<MessageThread> threads = w.threads;
        for (MessageThread& thread : threads) {
            if (thread.id == id)
                thread.unreadCount = unread;
        }
        return QList<DeviceEvent> {event::MessagesUpdated {threads}};
    };
    // The received rows carry their files, which only the phone's own folder knows: filled in below.
    const auto freshWorld = [&](const DiscoveredDevice& device) {
        // The order is part of what is checked, as lists are compared element by element. Other
        // tests rely on it too: they read the messages at index 2 and the files at index 4 after a
        // pairing.
        return QList<DeviceEvent> {event::PairingAccepted {demoPairingStatus(device)},
                                   event::NotificationsUpdated {w.notifications},
                                   event::MessagesUpdated {w.threads},
                                   event::ClipboardUpdated {w.clipboard},
                                   event::FilesUpdated {},
                                   event::PhotosUpdated {w.photos},
                                   event::MediaUpdated {w.media},
                                   event::CallsUpdated {w.telephony},
                                   event::ContactsUpdated {ContactDirectory::demo()}};
    };
    // Paused where it had played to as the phone heard it, after the delay.
    MediaState paused = w.media;
    // The position and the moment it belongs to move together: 700 ms later the track is 700 ms
    // further on. Mind the units: positionMs is in milliseconds, positionAsOf in seconds, so a
    // clock at 1,000,000 ms gives 1000.7.
    paused.players[0].positionMs += 700;
    paused.players[0].positionAsOf = double(clock.now().toMSecsSinceEpoch() + 700) / 1000.0;
    paused.players[0].isPlaying = false;

    struct Case {
        const char* name;
        DeviceCommand command;
        QList<DeviceEvent> answer; // empty: none, and at once
    };
    // Commands that find nothing to change still answer: dismissing an unknown notification,
    // controlling an unknown player or unhiding a shown thread sends the current state as it is.
    // An unknown photo or attachment gets a failure event of its own instead. For the same known
    // photo, fetching the thumbnail gives no answer while fetching the file does.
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
        {"fetch a photo", command::FetchRemoteFile {w.photos.items[0].id},
         {event::PhotoFileReady {w.photos.items[0].id, {}}}},
        {"fetch an unknown photo", command::FetchRemoteFile {u"sftp-1"_s}, {event::PhotoFileFailed {u"sftp-1"_s}}},
        {"fetch an unknown attachment", command::RequestAttachment {u"m-mum"_s, 1, u"part-1"_s, u"image/jpeg"_s},
         {event::AttachmentFetchFailed {u"part-1"_s}}},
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
        nimbrel::testing::ManualClock now; // each phone starts at the moment the table was made for
        // A new phone for each row, so what one command changes does not show in the answer to the
        // next.
        DemoPhone phone(now);
        QCoro::Task<> task = phone.transport.send(c.command);
        if (c.answer.isEmpty()) {
            EXPECT_TRUE(task.isReady());
            EXPECT_EQ(now.pendingTimers(), 0);
        } else {
            // A photo's file is made on a worker before the delay starts.
            ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return now.pendingTimers() > 0; }, nimbrel::testing::patience));
            // The two steps pin the delay from both sides: an answer that came early fails after
            // 699 ms, and one that came late fails after the last millisecond. The timer must be
            // pending before the first step, since a wait begun after it would still have its
            // whole 700 ms to run.
            now.advance(699ms);
            EXPECT_TRUE(phone.events.isEmpty());
            EXPECT_FALSE(task.isReady());
            now.advance(1ms);
            EXPECT_TRUE(task.isReady());
        }
        // The table is const and shared by the rows, so the paths that belong to this phone's
        // folder are written into a copy.
        QList<DeviceEvent> answer = c.answer;
        for (DeviceEvent& expected : answer) {
            auto* files = std::get_if<event::FilesUpdated>(&expected);
            // The test for RequestPair is needed because removing one file row and clearing the
            // rows also expect a FilesUpdated. Those answers carry the rows as the table has them
            // and must not be replaced.
            if (files && std::holds_alternative<command::RequestPair>(c.command))
                files->files = withSampleFiles(w.files, phone.transport.demoFolder());
            // Reached by the row that fetches a known photo. Its event is written with an empty
            // address in the table because the folder's name is not known until the phone exists.
            if (auto* photo = std::get_if<event::PhotoFileReady>(&expected))
                photo->localURL = QUrl::fromLocalFile(*phone.transport.demoFolder().photoFile(
                    *w.photos.items[0].demoAssetName, photo->photoId));
        }
        // An extra event, a missing one or a changed order fails here just as a wrong value does.
        // For rows without an answer this shows that the phone stayed silent.
        EXPECT_EQ(phone.events, answer);
    }
}

// The other sends only wait the delay and succeed; the full photo is not there.
TEST(DemoTransport, SendsSucceedAfterTheResponseDelay)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    struct Case {
        const char* name;
        // A function rather than a ready task, so that the send starts inside the loop and its
        // delay is counted from there, not from where the table is built.
        std::function<QCoro::Task<bool>(DemoTransport&)> send;
    };
    const Case cases[] = {
        {"notification reply",
         [](DemoTransport& t) { return t.sendNotificationReply(u"n-messages-reply"_s, u"Ok"_s); }},
        {"share", [](DemoTransport& t) { return t.share({ShareTarget::Kind::url, u"https://example.org"_s}); }},
        {"clipboard", [](DemoTransport& t) { return t.sendClipboard(u"copied"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QCoro::Task<bool> task = c.send(phone.transport);
        clock.advance(699ms);
        EXPECT_FALSE(task.isReady());
        clock.advance(1ms);
        // Given no time to wait, finish can succeed here just if the result is already there at
        // 700 ms.
        EXPECT_EQ(nimbrel::testing::finish(std::move(task), 0ms), true);
    }
    // Placed after the loop so that it covers the three sends together: they report through their
    // result and put nothing on the event stream.
    EXPECT_TRUE(phone.events.isEmpty());

    // The clock is not moved between this call and the check for readiness, so the lookup must
    // answer without the delay the sends have.
    QCoro::Task<std::optional<QUrl>> photo = phone.transport.fullResolutionPhoto(u"demo-photo-1"_s);
    EXPECT_TRUE(photo.isReady());
    const auto answer = nimbrel::testing::finish(std::move(photo), 0ms);
    // There are two layers of optional: the outer one tells whether the task finished, the inner
    // one is the answer, and nullopt there means no photo.
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, std::nullopt);
}

TEST(DemoTransport, SharingAFileClosesItsDescriptorAtOnce)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // Watching both ends tells a close of the right descriptor from one that shuts more than it
    // was given.
    const nimbrel::testing::DescriptorWatch handedOver(pipeEnds[0]), kept(pipeEnds[1]);
    QCoro::Task<bool> task = phone.transport.shareFile(u"photo.jpg"_s, 2'000'000, pipeEnds[0]);
    // Checked before the clock moves: the descriptor is released by the call itself, and just the
    // result waits for the 700 ms. Closing the read end is the transport's duty from the call on,
    // so the test closes no more than the write end.
    EXPECT_TRUE(handedOver.closed());
    EXPECT_FALSE(kept.closed());
    ::close(pipeEnds[1]);
    clock.advance(700ms);
    EXPECT_EQ(nimbrel::testing::finish(std::move(task), 0ms), true);
}

// A paired demo phone's received rows are files of their kind that open as
// a phone's do; sent rows have none here, as on a phone.
TEST(DemoTransport, TheReceivedRowsOfAPairedPhoneAreRealFiles)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    auto pairing = phone.transport.send(command::RequestPair {demoPhones()[0]});
    clock.advance(700ms);
    ASSERT_TRUE(pairing.isReady());
    // The files come fifth among the nine events of a pairing. If another kind of event stands
    // there, get_if gives null and the assert stops the test before the rows are read.
    const auto* files = std::get_if<event::FilesUpdated>(&phone.events[4]);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->files.size(), FileTransfer::demoTransfers(clock).size());
    // Counts the rows that go through the file checks. Without the comparison with 3 after the
    // loop, a list holding nothing but sent rows would pass with no file looked at.
    int received = 0;
    for (const FileTransfer& row : files->files) {
        SCOPED_TRACE(row.fileName.toStdString());
        if (row.direction == TransferDirection::toPhone) {
            EXPECT_FALSE(row.localURL);
            continue;
        }
        ++received;
        ASSERT_TRUE(row.localURL);
        const QString path = row.localURL->toLocalFile();
        EXPECT_EQ(QFileInfo(path).absolutePath(), *phone.transport.demoFolder().path());
        EXPECT_EQ(QFileInfo(path).fileName(), row.fileName);
        // The size in the row has to be that of the file on disk, so the sample's numbers cannot
        // drift from what is written.
        EXPECT_EQ(QFileInfo(path).size(), row.byteSize);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Twelve bytes cover the start of a RIFF file: the letters RIFF, a four-byte length, then
        // a four-letter form name. The checks below compare both ends and pass over the length;
        // the space in "AVI " belongs to the name.
        const QByteArray head = file.read(12);
        switch (row.kind) {
        case FileKind::image: EXPECT_FALSE(QImage(path, "PNG").isNull()); break;
        case FileKind::video: EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("AVI ")); break;
        case FileKind::audio: EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("WAVE")); break;
        // ADD_FAILURE records the failure and lets the loop go on, so the remaining rows are still
        // checked.
        default: ADD_FAILURE() << "a received row of a kind the demo does not draw";
        }
    }
    EXPECT_EQ(received, 3);

    // Forgetting the phone takes the files; the next pairing writes them again.
    auto forgetting = phone.transport.send(command::Disconnect {});
    // Starts the recording afresh, so that the second pairing's files stand at index 4 again.
    phone.events.clear();
    auto again = phone.transport.send(command::RequestPair {demoPhones()[0]});
    clock.advance(700ms);
    const auto* next = std::get_if<event::FilesUpdated>(&phone.events[4]);
    ASSERT_TRUE(next && next->files[0].localURL);
    // The path is taken from the second pairing's event, not from the first: forgetting the phone
    // removed the old folder, and the next one has another name.
    EXPECT_TRUE(QFileInfo::exists(next->files[0].localURL->toLocalFile()));
}

// A file sent to the demo phone is listed, newest first, as a phone lists an upload.
TEST(DemoTransport, AFileSentToThePhoneIsListedAsSent)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    const QList<FileTransfer> before = DemoWorld::fresh(clock).files;
    // With -1 there is no file behind the call, so the row has to come from the arguments alone:
    // the name notes.txt makes it a document, and 12 is taken over as its size.
    QCoro::Task<bool> sending = phone.transport.shareFile(u"notes.txt"_s, 12, -1);
    clock.advance(699ms);
    EXPECT_TRUE(phone.events.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(nimbrel::testing::finish(std::move(sending), 0ms), true);
    ASSERT_EQ(phone.events.size(), 1);
    const auto* files = std::get_if<event::FilesUpdated>(&phone.events[0]);
    ASSERT_TRUE(files);
    ASSERT_EQ(files->files.size(), before.size() + 1);
    const FileTransfer& sent = files->files[0];
    EXPECT_TRUE(sent.id.startsWith(u"sent-"));
    EXPECT_EQ(sent.fileName, u"notes.txt");
    EXPECT_EQ(sent.kind, FileKind::document);
    EXPECT_EQ(sent.byteSize, 12);
    EXPECT_EQ(sent.direction, TransferDirection::toPhone);
    // The clock has moved 700 ms since the call, so the row bears the time at which the sending
    // ended. A text message differs: it keeps the time of the call.
    EXPECT_EQ(sent.receivedAt, clock.now());
    EXPECT_FALSE(sent.localURL);
    // Without the new first row, the list must be the old one in its old order.
    EXPECT_EQ(files->files.mid(1), before);
}

// The trip's photo and clip come whole, as a phone sends MMS parts: the open
// conversation again, its part now with its file; a part of a conversation
// no longer open comes without a word, and one the phone lacks fails.
TEST(DemoTransport, TheTripsPartsArriveWithTheirFilesInTheOpenConversation)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    // The conversation has to be open before a part is asked for, because the answer to a part is
    // the open conversation sent again.
    auto opening = phone.transport.send(command::OpenConversation {u"m-trip"_s});
    clock.advance(700ms);
    // Clears the events first, so that they hold the answer to this request alone, then waits for
    // the delay's timer before moving the clock. It checks that the task ends but not what was
    // emitted, which lets it serve the silent case at the end as well.
    const auto request = [&](const DemoPart& part) {
        phone.events.clear();
        auto asking = phone.transport.send(command::RequestAttachment {u"m-trip"_s, part.partId, part.id, part.mime});
        EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return clock.pendingTimers() > 0; }, nimbrel::testing::patience));
        clock.advance(700ms);
        EXPECT_TRUE(asking.isReady());
    };
    // The photo is parts[0] and belongs to the first message; the clip is parts[1] and belongs to
    // the last.
    const QList<DemoPart>& parts = DemoWorld::demoParts();

    request(parts[0]);
    ASSERT_EQ(phone.events.size(), 1);
    const auto* shown = std::get_if<event::ConversationUpdated>(&phone.events[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->threadId, u"m-trip");
    // A copy, because shown points into phone.events, which the next request clears; the photo is
    // compared again after that. If the message had no attachment, value(0) would give an empty
    // one and the assert on localURL would fail, with no read past the end of the list.
    const MessageAttachment photo = shown->messages.first().attachments.value(0);
    ASSERT_TRUE(photo.localURL);
    EXPECT_FALSE(QImage(photo.localURL->toLocalFile(), "JPEG").isNull());

    request(parts[1]);
    ASSERT_EQ(phone.events.size(), 1);
    // The earlier pointer went with the cleared events, so it is fetched anew.
    shown = std::get_if<event::ConversationUpdated>(&phone.events[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->messages.first().attachments.value(0), photo) << "the photo keeps its file";
    const MessageAttachment clip = shown->messages.last().attachments.value(0);
    ASSERT_TRUE(clip.localURL);
    QFile film(clip.localURL->toLocalFile());
    ASSERT_TRUE(film.open(QIODevice::ReadOnly));
    EXPECT_TRUE(film.read(12).endsWith("AVI "));

    // Closing gives no answer and starts no timer, so the timer that request waits for next is
    // that of the part itself.
    auto closing = phone.transport.send(command::OpenConversation {std::nullopt});
    request(parts[0]);
    EXPECT_TRUE(phone.events.isEmpty());
}

// As a phone's player, the demo's goes on to the next track at the end of
// one, and reports it; paused, it waits for no end.
TEST(DemoTransport, APlayingTrackGoesOnToTheNextAtItsEnd)
{
    nimbrel::testing::ManualClock clock;
    DemoPhone phone(clock);
    auto pairing = phone.transport.send(command::RequestPair {demoPhones()[0]});
    clock.advance(700ms); // reported at 1:03.7 of 4:04, playing
    phone.events.clear();
    // The track lasts 244,000 ms and stood at 63,700 ms when the pairing was answered, which
    // leaves 180,300 ms. Stopping 1 ms before that shows the track is not cut short.
    clock.advance(244'000ms - 63'700ms - 1ms);
    EXPECT_TRUE(phone.events.isEmpty());
    clock.advance(1ms);
    // Moving the clock may not be enough for the report to be there, so the event loop is run
    // until it arrives.
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !phone.events.isEmpty(); }, nimbrel::testing::patience));
    const auto* next = std::get_if<event::MediaUpdated>(&phone.events.last());
    ASSERT_TRUE(next);
    const MediaPlayer& player = next->media.players[0];
    EXPECT_EQ(player.title, MediaState::demoTracks()[1].title);
    EXPECT_TRUE(player.isPlaying);
    // The time is passed in seconds. A position of 0 means that the new track counts from the very
    // moment the old one ended.
    EXPECT_EQ(player.position(double(clock.now().toMSecsSinceEpoch()) / 1000.0), 0);

    auto pausing = phone.transport.send(command::MediaControl {player.name, media_action::Pause {}});
    clock.advance(700ms);
    EXPECT_TRUE(pausing.isReady());
    // Pause's own wait is over by now, so a timer left here would be the one for the end of the
    // track, which pausing must cancel.
    EXPECT_EQ(clock.pendingTimers(), 0);

    // Nor does a forgotten phone.
    auto playing = phone.transport.send(command::MediaControl {player.name, media_action::Play {}});
    clock.advance(700ms);
    // The response wait has run out, so the one timer left is the wait for the end of the track
    // that Play set going again.
    EXPECT_EQ(clock.pendingTimers(), 1);
    auto forgetting = phone.transport.send(command::Disconnect {});
    // Read without moving the clock: Disconnect cancels that wait as part of the call.
    EXPECT_EQ(clock.pendingTimers(), 0);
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
    // Builds the thread list expected after a send. The thread m-mum, second in the samples, is
    // taken out, given the new text and time, marked as read and as ours, and put in front; the
    // others keep their order. The index 1 depends on that place in the samples.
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
    // Built before the clock moves, because the message bears the time of the call and not that of
    // its showing 700 ms later. The id is made of the thread's id and a number that starts at 0;
    // the second text further down gets 1.
    const Message sent0 {u"demo-sent-m-mum-0"_s, u"See you soon"_s, clock.now(), true, true, {}};
    clock.advance(699ms);
    EXPECT_TRUE(phone.events.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(phone.events, (QList<DeviceEvent> {event::ConversationUpdated {u"m-mum"_s, script + QList {sent0}},
                                                 event::MessagesUpdated {threadsAfter(u"See you soon"_s, sent0.sentAt)}}));

    // A pairing brings the world back with what was sent.
    phone.events.clear();
    // No phone was paired when the text was sent, so what was sent belongs to the transport and
    // not to a pairing. Pairing with the second phone must report it too.
    auto pairing = phone.transport.send(command::RequestPair {demoPhones()[1]});
    // Sent at the same moment as the pairing, so one step of 700 ms releases both answers. The
    // pairing's events come first, with the thread list at index 2, and the conversation comes
    // last.
    auto opening = phone.transport.send(command::OpenConversation {u"m-mum"_s});
    clock.advance(700ms);
    EXPECT_EQ(phone.events[2], DeviceEvent(event::MessagesUpdated {threadsAfter(u"See you soon"_s, sent0.sentAt)}));
    EXPECT_EQ(phone.events.last(), DeviceEvent(event::ConversationUpdated {u"m-mum"_s, script + QList {sent0}}));

    phone.events.clear();
    // Four attachments for four cases. Base64 with a line break in it still decodes, here to
    // "hello", and IMAGE in capitals still counts as an image. One without a name gets the id
    // demo-att-1. The video gets no thumbnail, and neither does the image whose base64 is
    // malformed, yet both are still part of the sent message.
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
    // The second message has no text, so the thread list shows a summary made from the four types,
    // in the order in which they were attached.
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
    // Looks in the last event, which after a send is the thread list. The result is nullopt in
    // three cases: nothing was recorded, the last event is of another kind, or the list lacks the
    // id.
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
    // Holds what the sends to a number have in common: true at once, no event before the delay is
    // over, then exactly two, the conversation and after it the thread list. It clears the events
    // first, so index 0 and last() belong to this send.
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
    // By now sendNew has moved the clock on by 700 ms, so the moment of the call lies that far
    // back.
    const Message hello {u"demo-sent-m-new-1-0"_s, u"Hello there"_s, clock.now().addMSecs(-700), true, true, {}};
    EXPECT_EQ(phone.events[0], DeviceEvent(event::ConversationUpdated {u"m-new-1"_s, {hello}}));

    clock.advance(60s);
    // The form with a leading 0 must be matched with the +44 form used before, so the text joins
    // m-new-1 and no thread m-new-2 appears.
    sendNew(u"07700900999"_s, u"Again"_s);
    EXPECT_EQ(threadOf(u"m-new-1"_s)->lastMessage, u"Again") << "the same number, written otherwise";
    EXPECT_FALSE(threadOf(u"m-new-2"_s));

    // Maya's second number; her thread was hidden on this computer, and a new message brings it back.
    auto hiding = phone.transport.send(command::HideThreadLocally {u"m-maya"_s});
    // Lets the hiding send its answer first. Left pending, it would fall due within sendNew's own
    // step and make three events where two are expected.
    clock.advance(700ms);
    sendNew(u"+44 20 7946 0832"_s, u"Dinner?"_s);
    ASSERT_TRUE(threadOf(u"m-maya"_s));
    EXPECT_EQ(threadOf(u"m-maya"_s)->lastMessage, u"Dinner?");
    const QList<Message> maya = std::get<event::ConversationUpdated>(phone.events[0]).messages;
    // One more than the sample conversation: the text was added to the messages she already had,
    // though it went to her other number.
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
    // Counted from here, this command is answered at 700 ms. The text and the second dismissal are
    // sent at 300 ms and answered at 1000 ms; the three advances stop at 300, 700 and 1000.
    auto first = phone.transport.send(command::DismissNotification {samples[0].id});
    clock.advance(300ms);
    auto message = phone.transport.sendMessage(u"m-leo"_s, u"Hi"_s, {});
    auto second = phone.transport.send(command::DismissNotification {samples[1].id});
    clock.advance(400ms);
    ASSERT_EQ(phone.events.size(), 1);
    // The second notification was dismissed 400 ms ago, yet this answer still lists it: the list
    // was fixed when the first command arrived, not when its wait ended.
    EXPECT_EQ(phone.events[0], DeviceEvent(event::NotificationsUpdated {without(samples, samples[0].id)}));
    clock.advance(300ms);
    ASSERT_EQ(phone.events.size(), 4);
    // The text and the second dismissal fall due at the same moment. The text was sent first, so
    // its two events come first.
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
        // Both tasks are destroyed at the closing brace while their waits are still running, so an
        // answer must not depend on the caller's task object.
        QCoro::Task<> dropped = phone.transport.send(command::RefreshContacts {});
        QCoro::Task<bool> alsoDropped = phone.transport.sendClipboard(u"x"_s);
    }
    clock.advance(700ms);
    EXPECT_EQ(phone.events, (QList<DeviceEvent> {event::ContactsUpdated {ContactDirectory::demo()},
                                                 event::ContactsUnanswered {false}}));
    // The clipboard send has no event to show, so its trace is here: its wait ran out as well and
    // left no timer behind.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

// The demo's photo files go with the run that made them and with its phone.
TEST(DemoTransport, PurgesItsPhotoFolderWhenItStartsAndWhenItsPhoneIsForgotten)
{
    nimbrel::testing::ManualClock clock;
    nimbrel::testing::TempFolder cache;
    const QString leftover = cache.file(u"DemoPhone-earlier"_s);
    ASSERT_TRUE(QDir().mkdir(leftover));

    DemoTransport transport(clock, demoResponseDelay, cache.path());
    // Building the transport is enough: no command has been sent and no folder asked for yet.
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // Asking for the path makes the folder, which gives the later Disconnect something to remove.
    const std::optional<QString> folder = transport.demoFolder().path();
    ASSERT_TRUE(folder);
    // The slash is part of the check, so a sibling folder whose name merely begins with the
    // cache's name would not pass.
    EXPECT_TRUE(folder->startsWith(cache.path() + u'/'));

    QCoro::Task<> forgetting = transport.send(command::Disconnect {});
    // The clock has not moved since the transport was built: the folder is gone by the time send
    // returns, with no response delay.
    EXPECT_TRUE(forgetting.isReady());
    EXPECT_FALSE(QFileInfo::exists(*folder));
}
