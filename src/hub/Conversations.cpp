/*
 * Turns the threads, contacts and messages the phone reports into what the views show, all of it
 * kept in the shared hub state. The full thread list and the contacts are stored as they come; the
 * visible threads are filtered from them, and the name cache is built from the visible threads. A
 * message update also settles pending sends and ends attachment downloads whose file has arrived.
 * A download is tracked by its unique identifier in two tables, one for its state and one for its
 * timer.
 */
#include "hub/Conversations.h"

#include "hub/SendReconciliation.h"

#include <QPointer>

namespace nimbrel {

using namespace std::chrono_literals;

namespace {
// Counted from the return of the request command: if that takes 2 s, a download still running is
// marked failed 47 s after it was asked for.
constexpr auto attachmentTimeout = 45s;
} // namespace

Conversations::Conversations(HubContext& hub, DeviceFiles& files)
    : hub_(hub)
    , files_(files)
{
}

void Conversations::messagesUpdated(const QList<MessageThread>& threads)
{
    hub_.state.allThreads.set(threads);
    // Recording comes before filtering, so the filter already works with a log that has seen these
    // threads.
    recordKnownSenders(threads);
    if (refreshVisibleThreads())
        rebuildResolvedContactCache();
}

void Conversations::contactsUpdated(const ContactDirectory& contacts)
{
    hub_.state.contacts.set(contacts);
    refreshVisibleThreads();
    // Rebuilt even when the visible list is unchanged, because a new contact name or picture
    // alters the cached entries of the same threads.
    rebuildResolvedContactCache();
}

void Conversations::knownSendersLoaded()
{
    // Updates that came while no log was loaded recorded nothing, so the full list is recorded
    // now.
    recordKnownSenders(hub_.state.allThreads.peek());
    if (refreshVisibleThreads())
        rebuildResolvedContactCache();
}

void Conversations::recordKnownSenders(const QList<MessageThread>& threads)
{
    HubState& state = hub_.state;
    const std::optional<KnownSenderLog>& log = state.knownSenders.peek();
    if (!log)
        return;
    const KnownSenderLog recorded = log->recording(threads);
    // An unchanged log is neither stored nor written, which spares a disk write on each update.
    // Without a connected phone there is no id to save under, so the new log is dropped.
    if (recorded == *log || !state.connectedDevice.peek())
        return;
    state.knownSenders.set(recorded);
    files_.saveKnownSenders(recorded, state.connectedDevice.peek()->id);
}

// True means the visible list changed and the name cache no longer matches it; the caller decides
// on the rebuild.
bool Conversations::refreshVisibleThreads()
{
    HubState& state = hub_.state;
    QList<MessageThread> visible = KnownSenderLog::filter(state.allThreads.peek(), state.contacts.peek(),
                                                          state.knownSenders.peek());
    if (visible == state.threads.peek())
        return false;
    state.threads.set(std::move(visible));
    return true;
}

void Conversations::rebuildResolvedContactCache()
{
    QHash<QString, ResolvedContact> cache;
    for (const MessageThread& thread : hub_.state.threads.peek()) {
        // If two threads carry the same id, the first one's contact is kept.
        if (!cache.contains(thread.id))
            cache.insert(thread.id, resolveContact(thread));
    }
    hub_.state.resolvedContactCache.modify([&](auto& stored) { stored = std::move(cache); });
}

ResolvedContact Conversations::resolvedContact(const MessageThread& thread) const
{
    const auto& cache = hub_.state.resolvedContactCache.get();
    const auto cached = cache.constFind(thread.id);
    // The cache covers visible threads only, so a thread that the filter hides is resolved here on
    // each call.
    return cached != cache.constEnd() ? *cached : resolveContact(thread);
}

ResolvedContact Conversations::resolveContact(const MessageThread& thread) const
{
    if (thread.addresses.isEmpty())
        return {thread.contactName, std::nullopt};
    const ContactDirectory& contacts = hub_.state.contacts.get();
    QStringList seenKeys;
    QList<ResolvedContact> entries;
    for (const QString& address : thread.addresses) {
        const Contact* contact = contacts.contact(address);
        // Two numbers of one contact share a key and count once, while unknown addresses are
        // compared in normalized form. The prefixes keep a contact's uid from matching a number.
        // Two numbers of Ann and an unknown 555 give "Ann, 555".
        const QString key = contact ? QStringLiteral("uid:") + contact->uid
                                    : QStringLiteral("addr:") + normalizePhoneNumber(address);
        if (seenKeys.contains(key))
            continue;
        seenKeys.append(key);
        if (contact)
            entries.append({contact->name.value_or(address), contact->avatar});
        else
            entries.append({address, std::nullopt});
    }
    // Only a single party keeps its picture; a group gets the joined names and none.
    if (entries.size() == 1)
        return entries.first();
    QStringList names;
    for (const ResolvedContact& entry : entries)
        names.append(entry.name);
    return {names.join(QStringLiteral(", ")), std::nullopt};
}

void Conversations::conversationUpdated(const QString& threadId, const QList<Message>& messages)
{
    HubState& state = hub_.state;
    state.openConversation.set(messages);

    reconcilePendingSends(state, threadId, messages, hub_.clock.now());

    for (const Message& message : messages) {
        for (const MessageAttachment& attachment : message.attachments) {
            // A local URL means the file is here. This also clears a fetch already marked failed,
            // so a late file still ends it; attachments without a fetch entry leave the state
            // untouched.
            if (attachment.localURL && attachment.uniqueIdentifier
                && state.attachmentFetchState.peek().contains(*attachment.uniqueIdentifier))
                endAttachmentFetch(*attachment.uniqueIdentifier);
        }
    }
}

void Conversations::endAttachmentFetch(const QString& uniqueIdentifier)
{
    hub_.state.attachmentFetchTimeouts.erase(uniqueIdentifier);
    hub_.state.attachmentFetchState.modify([&](auto& fetches) { fetches.remove(uniqueIdentifier); });
}

void Conversations::attachmentFetchFailed(const QString& uniqueIdentifier)
{
    HubState& state = hub_.state;
    state.attachmentFetchTimeouts.erase(uniqueIdentifier);
    const auto fetch = state.attachmentFetchState.peek().constFind(uniqueIdentifier);
    // Only a running download can fail. An entry already removed because its file arrived is not
    // brought back.
    if (fetch != state.attachmentFetchState.peek().constEnd() && *fetch == AttachmentFetchState::downloading)
        state.attachmentFetchState.modify([&](auto& fetches) { fetches[uniqueIdentifier] = AttachmentFetchState::failed; });
}

QCoro::Task<> Conversations::openConversation(std::optional<QString> threadId)
{
    hub_.state.openConversationThreadId.set(threadId);
    // Emptied before the command is sent, so the previous thread's messages do not stand under the
    // new id while the phone answers.
    hub_.state.openConversation.set({});
    auto sending = hub_.phone.command(device_command::OpenConversation {threadId});
    co_await sending;
}

QCoro::Task<> Conversations::requestAttachment(QString threadId, qint64 part, QString uniqueIdentifier,
                                               std::optional<QString> mime)
{
    HubState& state = hub_.state;
    const auto current = state.attachmentFetchState.peek().constFind(uniqueIdentifier);
    // A second request during a download is ignored; one after a failure goes through and starts
    // again.
    if (current != state.attachmentFetchState.peek().constEnd() && *current == AttachmentFetchState::downloading)
        co_return;
    state.attachmentFetchState.modify([&](auto& fetches) { fetches[uniqueIdentifier] = AttachmentFetchState::downloading; });
    // The timer of an earlier attempt must go, or it could mark this new attempt failed too early.
    state.attachmentFetchTimeouts.erase(uniqueIdentifier);
    auto sending = hub_.phone.command(device_command::RequestAttachment {threadId, part, uniqueIdentifier, mime});
    co_await sending;
    // The time-out counts from the command's return. A spent timer stays in
    // the table until replaced: it must not be destroyed while it fires.
    state.attachmentFetchTimeouts[uniqueIdentifier] =
        hub_.clock.schedule(attachmentTimeout, &hub_.owner, [this, uniqueIdentifier] {
            HubState& state = hub_.state;
            const auto fetch = state.attachmentFetchState.peek().constFind(uniqueIdentifier);
            // The download may have ended or failed before the timer fires, even before the
            // command returned; then there is nothing to change.
            if (fetch == state.attachmentFetchState.peek().constEnd() || *fetch != AttachmentFetchState::downloading)
                return;
            state.attachmentFetchState.modify([&](auto& fetches) { fetches[uniqueIdentifier] = AttachmentFetchState::failed; });
        });
}

void Conversations::reset()
{
    // Only the timers go; the fetch states are not touched here.
    hub_.state.attachmentFetchTimeouts.clear();
}

} // namespace nimbrel
