/*
 * Merges batches of text messages into the per-thread tables and decides whether one of them
 * raises a banner. Both entry points go through mergeMessages, which stores the messages, trims
 * each thread and then the set of threads, and rebuilds the conversation list. A returned value
 * means the list changed; the banner, if any, waits in pendingBanner, which every merge clears
 * first. List replies also stamp their threads with the current epoch, by which
 * finishMessagesReconcile later finds the threads to drop.
 */
#include "state/DeviceFeatureState.h"

#include "base/Text.h"
#include "state/MessageBannerId.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

namespace {

bool hasAttachments(const SMSMessage& message)
{
    // An empty list counts as no attachments here, while messageKey takes any list, empty or not,
    // as the sign of an MMS.
    return message.attachments && !message.attachments->isEmpty();
}

// A message that may raise a banner: received, unread, text only, and newer
// than everything its thread already holds. Outside a refresh that is news;
// the first message seen in a thread is history unless it is `live`, dated
// after the link came up.
bool isBannerCandidate(const SMSMessage& message, const ThreadMessages& thread, bool live)
{
    // The thread must not hold this message yet: once stored it would be its own newest, and the
    // strict date test would fail.
    const SMSMessage* newest = thread.newest();
    return message.type == 1 && message.read == 0 && !hasAttachments(message) && (newest || live)
        && (!newest || message.date > newest->date);
}

} // namespace

// A row with nothing to show: blank body, no attachments, and either no usable address or no real
// date. With an address and date 1000 a blank message is kept; with date 0 it is a placeholder.
bool DeviceFeatureState::isPlaceholder(const SMSMessage& message)
{
    if (!text::isBlank(message.body.value_or(QString())) || hasAttachments(message))
        return false;
    const bool addressed = message.addresses
        && std::any_of(message.addresses->begin(), message.addresses->end(),
                       [](const SMSAddress& address) { return !address.address.isEmpty(); });
    return !addressed || message.date <= 0;
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::applyMessageList(QList<SMSMessage> messages,
                                                                               std::optional<qint64>)
{
    return mergeMessages(std::move(messages), true);
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::applyMessages(QList<SMSMessage> messages,
                                                                            std::optional<qint64>)
{
    return mergeMessages(std::move(messages), false);
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::mergeMessages(QList<SMSMessage> messages,
                                                                            bool isListReply)
{
    pendingBanner.reset();
    const bool mayBanner = !isReconcilingMessages && !isReconcilingShade;
    std::optional<SMSMessage> candidate;
    QString candidateKey;
    for (SMSMessage& message : messages) {
        if (isListReply) {
            // Skipped before the epoch is stamped, so a placeholder alone does not keep its thread
            // listed in this refresh.
            if (isPlaceholder(message))
                continue;
            // Listed in the current conversations refresh.
            threadEpochById.insert(message.threadId, messageReconcileEpoch);
        }
        ThreadMessages& thread = messagesByThread[message.threadId];
        QString key = messageKey(message);
        // An identical copy is neither stored nor announced. The epoch is already stamped, so an
        // unchanged thread still counts as listed.
        if (const SMSMessage* stored = thread.find(key); stored && *stored == message)
            continue;
        // On equal dates the earlier candidate stays.
        const bool live = linkUpAt && message.date > *linkUpAt;
        if ((mayBanner || live) && isBannerCandidate(message, thread, live)
            && (!candidate || message.date > candidate->date)) {
            // Copied, since the message itself is moved into its thread below.
            candidate = message;
            candidateKey = key;
        }
        thread.store(std::move(key), std::move(message));
    }
    // Capping once at the end keeps the same newest messages as capping after each.
    for (ThreadMessages& thread : messagesByThread)
        thread.cap();

    if (candidate) {
        // Marks are compared with this message's own key, so a hide or read mark on an older
        // message does not silence a newer one.
        const MessageOverrideStore::Override marks = threadOverrides.value(candidate->threadId);
        if (marks.hiddenKey != candidateKey && marks.readKey != candidateKey)
            pendingBanner = messageBanner(*candidate);
    }
    // Runs before the rebuild so that dropped threads do not appear in the returned list.
    capThreads();
    Threads threads = rebuildThreads();
    if (lastThreads == threads)
        return std::nullopt;
    lastThreads = threads;
    return threads;
}

std::optional<BannerRequest> DeviceFeatureState::messageBanner(const SMSMessage& message) const
{
    // A blank body skips the comparison below, since it would equal the blank body of an unrelated
    // notification.
    const QString body = text::trimmed(message.body.value_or(QString()));
    // The phone's own notification already tells it.
    if (!body.isEmpty()
        && std::any_of(notificationsById.begin(), notificationsById.end(),
                       [&](const PhoneNotification& notification) { return text::trimmed(notification.body) == body; }))
        return std::nullopt;

    QString title = QCoreApplication::translate("DeviceFeatureState", "Message");
    for (const SMSAddress& address : message.addresses.value_or(QList<SMSAddress>())) {
        if (!address.address.isEmpty()) {
            title = address.address;
            break;
        }
    }
    BannerRequest banner;
    banner.id = smsBannerId(message.threadId, message.id.value_or(message.date));
    banner.appName = QCoreApplication::translate("DeviceFeatureState", "Messages");
    banner.title = title;
    banner.body = body.isEmpty() ? QCoreApplication::translate("DeviceFeatureState", "New message") : body;
    banner.category = BannerRequest::Category::message;
    // Replies go by the thread id in the banner's id.
    banner.canReply = false;
    return banner;
}

void DeviceFeatureState::capThreads()
{
    if (messagesByThread.size() <= threadCapacity)
        return;
    struct Newest {
        qint64 date;
        qint64 threadId;
    };
    std::vector<Newest> threads;
    threads.reserve(size_t(messagesByThread.size()));
    for (auto it = messagesByThread.cbegin(); it != messagesByThread.cend(); ++it) {
        const SMSMessage* newest = it->newest();
        threads.push_back({newest ? newest->date : 0, it.key()});
    }
    // The size check above keeps this iterator inside the vector. nth_element only splits the
    // newest threads from the rest; neither side is sorted, and which of several equal dates stays
    // is unspecified.
    const auto kept = threads.begin() + threadCapacity;
    std::nth_element(threads.begin(), kept, threads.end(),
                     [](const Newest& a, const Newest& b) { return a.date > b.date; });
    // The thread's override stays: it simply stops matching.
    for (auto it = kept; it != threads.end(); ++it) {
        messagesByThread.remove(it->threadId);
        threadEpochById.remove(it->threadId);
    }
}

} // namespace nimbrel
