/*
 * Builds the conversation list from the stored messages and removes threads that a finished
 * refresh did not list. Each thread is summed up by its newest message alone, and hide, read and
 * unread marks take effect only while they name that message. rebuildThreads computes the list
 * without touching state; finishMessagesReconcile prunes messagesByThread and threadEpochById
 * together, then goes through keepRebuiltThreads so that lastThreads agrees with what it returns.
 */
#include "state/DeviceFeatureState.h"

#include "state/MessageAddresses.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel {

MessageThread DeviceFeatureState::makeThread(const SMSMessage& newest, qint64 threadId, bool isUnread)
{
    MessageThread thread;
    thread.id = QString::number(threadId);
    thread.addresses = distinctAddresses(newest.addresses);
    if (thread.addresses.isEmpty())
        thread.contactName = QCoreApplication::translate("DeviceFeatureState", "Unknown");
    else
        thread.contactName = thread.addresses.join(QStringLiteral(", "));
    thread.contactSymbol = thread.addresses.size() >= 2 ? QStringLiteral("person.2.circle.fill")
                                                        : QStringLiteral("person.crop.circle.fill");
    // Only a missing or empty body falls back to the attachment summary; a body of spaces is shown
    // as it is.
    if (newest.body && !newest.body->isEmpty()) {
        thread.lastMessage = *newest.body;
    } else {
        const QList<SMSAttachment> parts = newest.attachments.value_or(QList<SMSAttachment>());
        // Sized up front, because transform writes into existing elements.
        QList<std::optional<QString>> mimes(parts.size());
        std::transform(parts.begin(), parts.end(), mimes.begin(), [](const SMSAttachment& part) { return part.mimeType; });
        thread.lastMessage = MessageAttachment::summary(mimes);
    }
    thread.receivedAt = QDateTime::fromMSecsSinceEpoch(newest.date, Qt::UTC);
    thread.unreadCount = isUnread ? 1 : 0;
    thread.isFromMe = newest.type == 2;
    return thread;
}

std::optional<MessageThread> DeviceFeatureState::threadSummary(qint64 threadId, const ThreadMessages& messages) const
{
    const SMSMessage* newest = messages.newest();
    if (!newest)
        return std::nullopt;
    const QString& key = messages.newestKey();
    const auto marks = threadOverrides.constFind(threadId);
    const bool hasMarks = marks != threadOverrides.constEnd();
    // Compared by key, so a newer message brings a hidden thread back without the mark being
    // cleared.
    if (hasMarks && marks->hides(key))
        return std::nullopt;
    // Only the newest message decides, so a thread counts at most one unread.
    const bool phoneCountsUnread = newest->type == 1 && newest->read == 0;
    return makeThread(*newest, threadId, hasMarks ? marks->countsUnread(key, phoneCountsUnread) : phoneCountsUnread);
}

DeviceFeatureState::Threads DeviceFeatureState::rebuildThreads() const
{
    Threads threads;
    threads.reserve(messagesByThread.size());
    for (auto it = messagesByThread.cbegin(); it != messagesByThread.cend(); ++it) {
        // A hidden thread, or one with no messages, yields nothing and is left out.
        if (std::optional<MessageThread> thread = threadSummary(it.key(), *it))
            threads.append(std::move(*thread));
    }
    // Newest first; equal dates by id as text, descending (thread 9 before thread 10).
    std::stable_sort(threads.begin(), threads.end(), [](const MessageThread& a, const MessageThread& b) {
        return a.receivedAt != b.receivedAt ? a.receivedAt > b.receivedAt : a.id > b.id;
    });
    return threads;
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::finishMessagesReconcile(qint64 epoch)
{
    // An older refresh ending leaves a newer one running.
    if (epoch == messageReconcileEpoch)
        isReconcilingMessages = false;
    // A refresh that went unanswered never empties the list.
    if (std::find(threadEpochById.cbegin(), threadEpochById.cend(), epoch) == threadEpochById.cend())
        return std::nullopt;
    // Gathered first, since removing entries would upset the iteration over messagesByThread.
    QList<qint64> stale;
    for (auto it = messagesByThread.cbegin(); it != messagesByThread.cend(); ++it) {
        // A thread with no stamp counts as epoch 0. When epoch 4 ends, threads stamped 3 or 0 go,
        // while those stamped 4 stay, as do those stamped 5 by a refresh begun meanwhile.
        if (threadEpochById.value(it.key(), 0) < epoch)
            stale.append(it.key());
    }
    if (stale.isEmpty())
        return std::nullopt;
    // Their overrides stay: a stale mark simply stops matching.
    for (qint64 threadId : std::as_const(stale)) {
        messagesByThread.remove(threadId);
        threadEpochById.remove(threadId);
    }
    return keepRebuiltThreads();
}

} // namespace nimbrel
