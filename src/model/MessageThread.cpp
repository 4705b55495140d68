/*
 * Counts unread conversations and searches the conversation list, each in one pass over the given
 * threads.
 */
#include "model/MessageThread.h"

#include "base/Text.h"

#include <algorithm>

namespace nimbrel {

qsizetype MessageThread::unreadThreadCount(const QList<MessageThread>& threads)
{
    return std::count_if(threads.begin(), threads.end(),
                         [](const MessageThread& thread) { return thread.unreadCount > 0; });
}

QList<MessageThread> MessageThread::filtered(const QList<MessageThread>& threads, const QString& query,
                                             const std::function<QString(const MessageThread&)>& displayName)
{
    // The query and the candidates go through the same searchKey, so that contains compares like
    // with like. A query of blanks alone filters nothing out.
    const QString needle = text::searchKey(text::trimmed(query));
    if (needle.isEmpty())
        return threads;
    const auto matches = [&](const QString& candidate) { return text::searchKey(candidate).contains(needle); };
    QList<MessageThread> found;
    for (const MessageThread& thread : threads) {
        // The caller's displayName is called for each thread once the query is not empty, so it
        // must then hold a function.
        if (matches(displayName(thread)) || matches(thread.contactName) || matches(thread.lastMessage)
            || std::any_of(thread.addresses.begin(), thread.addresses.end(), matches))
            found.append(thread);
    }
    return found;
}

} // namespace nimbrel
