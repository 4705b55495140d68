/*
 * Plays a phone in memory, so that the app has one to talk to without a real device. A command
 * goes through apply(), where std::visit picks the overload for its type; that overload changes
 * the world and answers events read from it after the change. Media controls take a second visit,
 * which turns them into the report a phone would send and applies that. The thread list is derived
 * state: samples and started threads, overlaid by withSent() with what was sent into them. Hiding
 * only drops the row from the list, so it can be rebuilt at any time. To text an address, ask
 * threadFor() for the id first, then pass it to recordSent().
 */
#include "transport/DemoWorld.h"

#include "base/Clock.h"
#include "model/ContactDirectory.h"
#include "state/MediaStateReducer.h"
#include "transport/DemoPhones.h"
#include "transport/DemoPhotoPicture.h"

#include <QBuffer>

#include <QSet>

#include <algorithm>
#include <functional>

namespace nimbrel {

namespace {

namespace command = device_command;
namespace event = device_event;

// Now as media positions are stamped: seconds since 1970.
double secondsNow(const Clock& clock)
{
    // The conversion to double comes before the division, so the fraction of a second survives:
    // 1500 ms gives 1.5, not 1.
    return double(clock.now().toMSecsSinceEpoch()) / 1000.0;
}

template <typename List>
void removeWithId(List& list, const QString& id)
{
    // Drops every item with the id; an unknown id changes nothing, so a repeated dismissal does no
    // harm.
    list.removeIf([&](const auto& item) { return item.id == id; });
}

const MessageThread* threadWithId(const QList<MessageThread>& threads, const QString& id)
{
    // The result points into the caller's list, so it holds only until that list is changed or
    // destroyed. It is null when no thread has the id.
    const auto found = std::find_if(threads.begin(), threads.end(),
                                    [&](const MessageThread& thread) { return thread.id == id; });
    return found == threads.end() ? nullptr : &*found;
}

// Undoing a local hide: the samples chosen come back, in sample order, then
// the threads started here, each with what was sent into it.
void restoreThreads(DemoWorld& world, const Clock& clock, const std::function<bool(const QString&)>& chosen)
{
    // The sum is a new list, so appending to world.threads does not disturb the loop. A thread
    // still listed is skipped: it is neither doubled nor reset, and keeps its local unread mark.
    // One that was hidden comes back from its sample instead, without such a mark.
    for (const MessageThread& sample : MessageThread::demoThreads(clock) + world.started) {
        if (chosen(sample.id) && !threadWithId(world.threads, sample.id))
            world.threads.append(world.withSent(sample));
    }
    // The rows were appended at the end, so the newest-first order has to be made again. This runs
    // even when nothing came back, and recordSent() counts on that.
    world.sortThreads();
}

// Each command's change and the events that report it.
struct CommandApplication {
    // The call operators are const but still change the world, as constness does not reach through
    // a reference member.
    DemoWorld& world;
    const Clock& clock;

    QList<DeviceEvent> operator()(const command::RequestPair& request) const
    {
        // The new state is built aside and replaces the old one in a single assignment at the end.
        DemoWorld next = DemoWorld::fresh(clock);
        // Both lists start from the kept sample rows, so file rows removed locally before the
        // pairing are back after it.
        next.sampleFiles = next.files = world.sampleFiles;
        // These move out of the old world, which is safe to empty because it is overwritten below.
        // They must be in place before the loop, since next.withSent() reads next.sent.
        next.sent = std::move(world.sent);
        next.started = std::move(world.started);
        next.threads.append(next.started);
        // Fresh samples know nothing of sent messages, so each row takes its text and date from
        // them again. Sorting has to wait until those dates are set.
        for (MessageThread& thread : next.threads)
            thread = next.withSent(std::move(thread));
        next.sortThreads();
        world = std::move(next);
        // The events read the world after the assignment, so they report the state the pairing
        // leaves behind.
        return {event::PairingAccepted {demoPairingStatus(request.device)},
                event::NotificationsUpdated {world.notifications},
                event::MessagesUpdated {world.threads},
                event::ClipboardUpdated {world.clipboard},
                event::FilesUpdated {world.files},
                event::PhotosUpdated {world.photos},
                event::MediaUpdated {world.media},
                event::CallsUpdated {world.telephony},
                contacts()};
    }
    QList<DeviceEvent> operator()(const command::OpenConversation& open) const
    {
        // Without a thread id there is no conversation to show, so no event is sent.
        if (!open.threadId)
            return {};
        // The thread need not be in the list: conversation() also answers for hidden and unknown
        // ids.
        return {event::ConversationUpdated {*open.threadId, world.conversation(*open.threadId, clock)}};
    }
    QList<DeviceEvent> operator()(const command::DismissNotification& dismiss) const
    {
        return removeNotification(dismiss.id);
    }
    QList<DeviceEvent> operator()(const command::HideNotificationLocally& hide) const
    {
        return removeNotification(hide.id);
    }
    QList<DeviceEvent> operator()(const command::MediaControl& control) const
    {
        // An unknown player changes nothing, yet the event below still goes out with the values as
        // they stand.
        world.applyMediaAction(control.player, control.action, secondsNow(clock));
        return {event::MediaUpdated {world.media}};
    }
    QList<DeviceEvent> operator()(const command::DismissMissedCall& dismiss) const
    {
        removeWithId(world.telephony.missedCalls, dismiss.id);
        return calls();
    }
    QList<DeviceEvent> operator()(const command::RemoveFileRowLocally& remove) const
    {
        removeWithId(world.files, remove.id);
        return files();
    }
    QList<DeviceEvent> operator()(const command::HideThreadLocally& hide) const
    {
        removeWithId(world.threads, hide.id);
        return threads();
    }
    QList<DeviceEvent> operator()(const command::UnhideThreadLocally& unhide) const
    {
        restoreThreads(world, clock, [&](const QString& id) { return id == unhide.id; });
        return threads();
    }
    QList<DeviceEvent> operator()(const command::HideThreadsLocally& hide) const
    {
        // The set spares a search through the command's list for each thread, and duplicate ids in
        // it make no difference.
        const QSet<QString> ids(hide.ids.begin(), hide.ids.end());
        world.threads.removeIf([&](const MessageThread& thread) { return ids.contains(thread.id); });
        return threads();
    }
    QList<DeviceEvent> operator()(const command::UnhideThreadsLocally& unhide) const
    {
        const QSet<QString> ids(unhide.ids.begin(), unhide.ids.end());
        restoreThreads(world, clock, [&](const QString& id) { return ids.contains(id); });
        return threads();
    }
    QList<DeviceEvent> operator()(const command::MarkThreadReadLocally& mark) const
    {
        for (MessageThread& thread : world.threads) {
            if (thread.id == mark.id)
                thread.unreadCount = 0;
        }
        return threads();
    }
    QList<DeviceEvent> operator()(const command::MarkThreadUnreadLocally& mark) const
    {
        for (MessageThread& thread : world.threads) {
            // A thread that already has unread messages keeps its count: 0 becomes 1, while 5
            // stays 5.
            if (thread.id == mark.id)
                thread.unreadCount = std::max<qint64>(1, thread.unreadCount);
        }
        return threads();
    }
    QList<DeviceEvent> operator()(const command::StartDiscovery&) const
    {
        QList<DeviceEvent> found;
        for (const DiscoveredDevice& phone : demoPhones())
            found.append(event::Discovered {phone});
        return found;
    }
    QList<DeviceEvent> operator()(const command::RefreshMedia&) const { return {event::MediaUpdated {world.media}}; }
    QList<DeviceEvent> operator()(const command::RefreshConversations&) const { return threads(); }
    QList<DeviceEvent> operator()(const command::RefreshContacts&) const
    {
        // The contacts go ahead of the flag, so whoever sees it turn false already has them.
        return {contacts(), event::ContactsUnanswered {false}};
    }
    QList<DeviceEvent> operator()(const command::RefreshNotifications&) const { return notifications(); }
    QList<DeviceEvent> operator()(const command::RefreshPhotos&) const { return {event::PhotosUpdated {world.photos}}; }
    QList<DeviceEvent> operator()(const command::ClearCallHistory&) const
    {
        // Resets the whole telephony value, so a current call goes along with the missed ones.
        world.telephony = {};
        return calls();
    }
    QList<DeviceEvent> operator()(const command::DismissCurrentCall&) const
    {
        world.telephony.currentCall.reset();
        return calls();
    }
    QList<DeviceEvent> operator()(const command::ClearFileRowsLocally&) const
    {
        // sampleFiles is left alone, which is how the next pairing can bring the rows back.
        world.files.clear();
        return files();
    }
    QList<DeviceEvent> operator()(const command::UnhideAllThreadsLocally&) const
    {
        restoreThreads(world, clock, [](const QString&) { return true; });
        return threads();
    }
    QList<DeviceEvent> operator()(const command::ClearReadOverridesLocally&) const
    {
        // The original counts come from the samples, because the listed threads hold only the
        // overridden ones.
        const QList<MessageThread>& samples = MessageThread::demoThreads(clock);
        for (MessageThread& thread : world.threads) {
            // The count is worked out again rather than copied: a sample with 2 unread gets 2
            // back, but 0 if an own message is at least as new as its last one. Threads without a
            // sample are passed over.
            if (const MessageThread* sample = threadWithId(samples, thread.id))
                thread.unreadCount = world.withSent(*sample).unreadCount;
        }
        return threads();
    }
    // Actions, policies, fetches, link and discovery control and ringing have
    // nothing to show on the demo phone.
    template <typename Unanswered>
    QList<DeviceEvent> operator()(const Unanswered&) const
    {
        // Overload resolution prefers the typed operators above, so only commands without one land
        // here. A command type added later compiles without complaint and does nothing until it
        // gets its own operator.
        return {};
    }

    // Dismissing and hiding share this, as the demo has no phone on which the two would differ.
    QList<DeviceEvent> removeNotification(const QString& id) const
    {
        removeWithId(world.notifications, id);
        return notifications();
    }
    QList<DeviceEvent> notifications() const { return {event::NotificationsUpdated {world.notifications}}; }
    QList<DeviceEvent> threads() const { return {event::MessagesUpdated {world.threads}}; }
    QList<DeviceEvent> calls() const { return {event::CallsUpdated {world.telephony}}; }
    QList<DeviceEvent> files() const { return {event::FilesUpdated {world.files}}; }
    // The demo's contacts reach the hub as a phone's do, once it is paired and when asked again.
    static DeviceEvent contacts() { return event::ContactsUpdated {ContactDirectory::demo()}; }
};

// A media control as the report a phone would send back for it.
struct MediaActionApplication {
    DemoWorld& world;
    // Refers to an entry inside world.media, so whatever is needed from it must be read before an
    // update is applied.
    const MediaPlayer& player;
    double now;

    void operator()(const media_action::SetVolume& set) const { report({.player = player.name, .volume = set.value}); }
    void operator()(const media_action::Seek& seek) const { report({.player = player.name, .pos = seek.toMs}); }
    void operator()(const media_action::Play&) const { playing(true); }
    void operator()(const media_action::Pause&) const { playing(false); }
    // Reads the state before the change, so a playing player pauses and a standing one starts.
    void operator()(const media_action::PlayPause&) const { playing(!player.isPlaying); }
    // Unlike a pause, which keeps the position reached, a stop goes back to 0.
    void operator()(const media_action::Stop&) const { report({.player = player.name, .isPlaying = false, .pos = 0}); }
    void operator()(const media_action::Next&) const { step(1); }
    void operator()(const media_action::Previous&) const { step(-1); }
    // Nothing has to change here, as the MediaControl command reports the media state in any case.
    void operator()(const media_action::Refresh&) const {}

    void report(const MprisUpdateBody& body) const { applyMediaUpdate(world.media, body, now); }
    // A phone reports where it is with every start and stop, so the position
    // runs on from there, or stands there.
    void playing(bool isPlaying) const
    {
        // The position is worked out for this moment while the old state still stands. Leaving it
        // out would lose the time played since the last report.
        report({.player = player.name, .isPlaying = isPlaying, .pos = player.position(now)});
    }
    void step(qsizetype by) const
    {
        const qsizetype tracks = MediaState::demoTracks().size();
        // Adding the track count keeps the left side from going negative, since % keeps the sign
        // in C++. With 3 tracks, going back from 0 gives (0 - 1 + 3) % 3 = 2, and going on from 2
        // gives (2 + 1 + 3) % 3 = 0.
        world.trackIndex = (world.trackIndex + by + tracks) % tracks;
        // A copy: the player's entry may move while the track is applied.
        world.applyTrack(QString(player.name), now);
    }
};

} // namespace

DemoWorld DemoWorld::fresh(const Clock& clock)
{
    // The members not named here (sent, started and fetchedParts) start empty; a pairing fills the
    // first two from the old world.
    DemoWorld world {
        .notifications = PhoneNotification::demoSamples(clock),
        .media = MediaState::demo(),
        .telephony = TelephonyState::demo(clock),
        .files = FileTransfer::demoTransfers(clock),
        .sampleFiles = FileTransfer::demoTransfers(clock),
        .photos = PhotoLibrary::demoLibrary(clock),
        .threads = MessageThread::demoThreads(clock),
        .clipboard = ClipboardItem::demoHistory(clock),
        .trackIndex = 0,
    };
    // Playing since now, as a phone's report says: its position runs on.
    for (MediaPlayer& player : world.media.players) {
        // Without this stamp untilTrackEnd() would answer nothing for a player that is already
        // playing.
        if (player.isPlaying)
            player.positionAsOf = secondsNow(clock);
    }
    return world;
}

QList<DeviceEvent> DemoWorld::apply(const DeviceCommand& command, const Clock& clock)
{
    // The visitor only borrows the world and the clock, and lives no longer than this call.
    return std::visit(CommandApplication {*this, clock}, command);
}

namespace {

// A part's preview, drawn as the demo's photos are and made small as a phone's are.
QByteArray demoPreview(const QString& assetName)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore has to outlive it and is declared
    // first.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Only the width is fixed and the height follows in proportion: a picture of 640 by 480
    // becomes 320 by 240.
    demoPhotoPicture(assetName).scaledToWidth(320, Qt::SmoothTransformation).save(&buffer, "JPEG", 80);
    return bytes;
}

MessageAttachment attachmentOf(const DemoPart& part, const QHash<QString, QUrl>& fetched)
{
    // Drawn once per run, as a phone's previews are made once.
    static const QHash<QString, QByteArray> previews = [] {
        // The first attachment asked for draws the previews of all parts, keyed by asset name;
        // later calls only look them up.
        QHash<QString, QByteArray> drawn;
        for (const DemoPart& each : DemoWorld::demoParts())
            drawn.insert(each.assetName, demoPreview(each.assetName));
        return drawn;
    }();
    MessageAttachment attachment {.id = part.id,
                                  .mime = part.mime,
                                  .thumbnail = previews.value(part.assetName),
                                  .partId = part.partId,
                                  .uniqueIdentifier = part.id};
    // Until the part is fetched the attachment has its preview but no file.
    if (fetched.contains(part.id))
        attachment.localURL = fetched.value(part.id);
    return attachment;
}

// The one demo conversation with MMS parts: a photo on its first message, a clip on its last.
void addDemoParts(const QString& threadId, QList<Message>& messages, const QHash<QString, QUrl>& fetched)
{
    // With a single message, first and last would be the same one and the clip would replace the
    // photo.
    if (threadId != u"m-trip" || messages.size() < 2)
        return;
    // Taken by position: the photo has to stay first in demoParts() and the clip second.
    const QList<DemoPart>& parts = DemoWorld::demoParts();
    messages.first().attachments = {attachmentOf(parts[0], fetched)};
    messages.last().attachments = {attachmentOf(parts[1], fetched)};
}

} // namespace

QList<Message> DemoWorld::conversation(const QString& threadId, const Clock& clock) const
{
    // value() answers an empty list for a thread nothing was sent into, and adds no entry to the
    // hash.
    const QList<Message> own = sent.value(threadId);
    // A thread started here has no script, so its conversation is just what was sent.
    if (threadWithId(started, threadId))
        return own;
    const MessageThread* sample = threadWithId(MessageThread::demoThreads(clock), threadId);
    // The listed thread is preferred; a hidden one is no longer in the list, so its sample stands
    // in.
    const MessageThread* thread = threadWithId(threads, threadId);
    if (!thread)
        thread = sample;
    if (!thread)
        return Message::demoConversation(clock) + own;
    // A copy, so that setting the date back does not touch the list. If the sample is from 10:00
    // and a reply went out at 10:30, the list says 10:30 while the script must still end by the
    // sample's 10:00, ahead of the reply.
    MessageThread scripted = *thread;
    if (sample)
        scripted.receivedAt = sample->receivedAt; // what was sent since moves the list's date, not the script's
    QList<Message> messages = Message::demoMessages(scripted);
    // Has to come before the own messages are added, or the clip would land on the last of those
    // instead of the script's last message.
    addDemoParts(threadId, messages, fetchedParts);
    return messages + own;
}

const QList<DemoPart>& DemoWorld::demoParts()
{
    // Built once and never changed, so the reference handed out stays good for the whole run.
    static const QList<DemoPart> parts {
        {QStringLiteral("demo-trip-photo"), QStringLiteral("image/jpeg"), 1, QStringLiteral("demo-trip-coast")},
        {QStringLiteral("demo-trip-video"), QStringLiteral("video/x-msvideo"), 2, QStringLiteral("demo-trip-waves")},
    };
    return parts;
}

void DemoWorld::applyMediaAction(const QString& player, const MediaAction& action, double now)
{
    // The name is looked up here because the visitor needs an existing player to refer to.
    if (const MediaPlayer* known = media.player(player))
        std::visit(MediaActionApplication {*this, *known, now}, action);
}

void DemoWorld::applyTrack(const QString& player, double now)
{
    // The index has to be a valid row: fresh() starts it at 0 and step() wraps it.
    const DemoTrack& track = MediaState::demoTracks()[trackIndex];
    applyMediaUpdate(media,
                     {.player = player,
                      .title = track.title,
                      .artist = track.artist,
                      .album = track.album,
                      .isPlaying = true,
                      .pos = 0,
                      .length = track.lengthMs},
                     now);
}

std::optional<std::chrono::milliseconds> DemoWorld::untilTrackEnd(const Clock& clock) const
{
    const MediaPlayer* player = media.player(media.currentPlayerName);
    // A missing player, a standing one, one without a time stamp and a track of unknown length all
    // have no end to wait for.
    if (!player || !player->isPlaying || !player->positionAsOf || player->lengthMs < 1)
        return std::nullopt;
    // With a length of 200000 ms and a position of 180000 ms, 20000 ms are left. A position past
    // the end gives 0, never a negative wait.
    return std::chrono::milliseconds(std::max<qint64>(0, player->lengthMs - player->position(secondsNow(clock))));
}

void DemoWorld::sortThreads()
{
    // Stable, so threads with the same date keep their order and do not swap places when the list
    // is sorted again.
    std::stable_sort(threads.begin(), threads.end(), [](const MessageThread& a, const MessageThread& b) {
        return a.receivedAt > b.receivedAt;
    });
}

QString DemoWorld::threadFor(const QString& address, const Clock& clock)
{
    // An address that normalizes to nothing is no phone number and is matched by its exact text
    // only.
    const bool isNumber = !normalizePhoneNumber(address).isEmpty();
    // May be null when no demo contact has the address, hence the test in the loop.
    const Contact* contact = ContactDirectory::demo().contact(address);
    // Hidden threads too: a new message brings them back.
    for (const MessageThread& thread : threads + started + MessageThread::demoThreads(clock)) {
        const bool hasNumber = std::any_of(thread.addresses.begin(), thread.addresses.end(), [&](const QString& known) {
            return known == address || (isNumber && phoneNumbersMatch(known, address));
        });
        // The contact's name decides only for threads that list no addresses; the others have to
        // match by address.
        if (hasNumber || (thread.addresses.isEmpty() && contact && contact->name == thread.contactName))
            return thread.id;
    }
    // The number comes from the size of started, which only grows and is carried through pairings,
    // so ids do not repeat: m-new-1, then m-new-2.
    MessageThread thread {
        .id = QStringLiteral("m-new-%1").arg(started.size() + 1),
        .contactName = address,
        .addresses = {address},
        .contactSymbol = QStringLiteral("person.crop.circle.fill"),
        .receivedAt = clock.now(),
        .isFromMe = true,
    };
    // Kept in both lists: started lets the thread come back after hiding or pairing, threads shows
    // it now. It is appended unsorted; recordSent() puts the list in order.
    started.append(thread);
    threads.append(std::move(thread));
    // Read from started, because the local thread has been moved from.
    return started.last().id;
}

void DemoWorld::recordSent(const QString& threadId, QString body, QList<MessageAttachment> attachments,
                           const Clock& clock)
{
    // Creates the thread's empty list on its first message. The size before the append numbers the
    // message, so the first one ends in -0.
    QList<Message>& list = sent[threadId];
    list.append(Message {
        .id = QStringLiteral("demo-sent-%1-%2").arg(threadId).arg(list.size()),
        .text = std::move(body),
        .sentAt = clock.now(),
        .isFromMe = true,
        .isRead = true,
        .attachments = std::move(attachments),
    });
    // A listed thread is updated in place. The restore below skips it but still sorts the list,
    // which moves it to its new position.
    for (MessageThread& thread : threads) {
        if (thread.id == threadId)
            thread = withSent(std::move(thread));
    }
    // A new message brings a hidden thread back.
    restoreThreads(*this, clock, [&](const QString& id) { return id == threadId; });
}

MessageThread DemoWorld::withSent(MessageThread thread) const
{
    const auto own = sent.constFind(thread.id);
    // A thread with something newer than our last message stays as it is. Equal times count as
    // ours: a thread made by threadFor() may carry the very instant of its first message. It also
    // makes a second pass over the same thread harmless.
    if (own == sent.constEnd() || own->isEmpty() || own->last().sentAt < thread.receivedAt)
        return thread;
    const Message& newest = own->last();
    // A message of attachments alone has no text to show, so the row describes them by their
    // types.
    if (newest.text.isEmpty()) {
        QList<std::optional<QString>> mimes;
        for (const MessageAttachment& part : newest.attachments)
            mimes.append(part.mime);
        thread.lastMessage = MessageAttachment::summary(mimes);
    } else {
        thread.lastMessage = newest.text;
    }
    thread.receivedAt = newest.sentAt;
    thread.unreadCount = 0; // only the newest message counts, and it is ours
    thread.isFromMe = true;
    return thread;
}

} // namespace nimbrel
