/*
 * Sets and clears the hide, read and unread marks laid over the phone's threads. A mark is tied to
 * the key of the thread's newest message at that moment, so it lapses when a newer one arrives,
 * and a thread without stored messages cannot be marked. Setters answer nothing when no thread
 * could be marked, clearing calls when there was no mark to clear; otherwise the list is rebuilt
 * through keepRebuiltThreads.
 */
#include "state/DeviceFeatureState.h"

namespace nimbrel {

namespace {

using Override = MessageOverrideStore::Override;

// Clears one kind of mark everywhere, dropping overrides left empty; answers
// whether any override had it.
template <typename Clear>
bool clearEverywhere(MessageOverrideStore::Marks& marks, Clear clear)
{
    bool cleared = false;
    for (auto it = marks.begin(); it != marks.end();) {
        // `clear` stands first so that it runs for each entry; written after `cleared ||` it would
        // be skipped once a mark had been found.
        cleared = clear(*it) || cleared;
        it = it->isEmpty() ? marks.erase(it) : std::next(it);
    }
    return cleared;
}

bool clearHidden(Override& marks)
{
    return std::exchange(marks.hiddenKey, std::nullopt).has_value();
}

bool clearReadAndUnread(Override& marks)
{
    const bool hadRead = std::exchange(marks.readKey, std::nullopt).has_value();
    // The exchange comes before hadRead so that unreadKey is emptied even when a read mark was
    // found.
    return std::exchange(marks.unreadKey, std::nullopt).has_value() || hadRead;
}

} // namespace

std::optional<QString> DeviceFeatureState::newestKey(qint64 threadId) const
{
    const auto thread = messagesByThread.constFind(threadId);
    if (thread == messagesByThread.constEnd() || thread->isEmpty())
        return std::nullopt;
    return thread->newestKey();
}

DeviceFeatureState::Threads DeviceFeatureState::keepRebuiltThreads()
{
    // Stored as well as returned, so the next merge compares against this list and does not report
    // the same change again.
    lastThreads = rebuildThreads();
    return *lastThreads;
}

bool DeviceFeatureState::markNewest(qint64 threadId, void (Override::*mark)(const QString&))
{
    // Looked up before operator[] below, which would otherwise create an empty override for a
    // thread that cannot be marked.
    const std::optional<QString> key = newestKey(threadId);
    if (!key)
        return false;
    (threadOverrides[threadId].*mark)(*key);
    return true;
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::hideThread(qint64 threadId)
{
    if (!markNewest(threadId, &Override::hide))
        return std::nullopt;
    return keepRebuiltThreads();
}

std::optional<DeviceFeatureState::HiddenThreads> DeviceFeatureState::hideThreads(const QList<qint64>& threadIds)
{
    // Holds just the ids that were marked: asked for 3 and 8 when only 8 has messages, the result
    // names 8.
    QList<qint64> hidden;
    for (qint64 threadId : threadIds) {
        if (markNewest(threadId, &Override::hide))
            hidden.append(threadId);
    }
    if (hidden.isEmpty())
        return std::nullopt;
    return HiddenThreads {keepRebuiltThreads(), hidden};
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::markThreadRead(qint64 threadId)
{
    if (!markNewest(threadId, &Override::markRead))
        return std::nullopt;
    return keepRebuiltThreads();
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::markThreadUnread(qint64 threadId)
{
    if (!markNewest(threadId, &Override::markUnread))
        return std::nullopt;
    return keepRebuiltThreads();
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::unhideThread(qint64 threadId)
{
    return unhideThreads({threadId});
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::unhideThreads(const QList<qint64>& threadIds)
{
    bool changed = false;
    for (qint64 threadId : threadIds) {
        // Looks at the marks alone, so a hide mark can be removed even after its thread's messages
        // are gone.
        const auto marks = threadOverrides.find(threadId);
        if (marks != threadOverrides.end() && clearHidden(*marks)) {
            changed = true;
            if (marks->isEmpty())
                threadOverrides.erase(marks);
        }
    }
    if (!changed)
        return std::nullopt;
    return keepRebuiltThreads();
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::unhideAllThreads()
{
    if (!clearEverywhere(threadOverrides, clearHidden))
        return std::nullopt;
    return keepRebuiltThreads();
}

std::optional<DeviceFeatureState::Threads> DeviceFeatureState::clearReadOverrides()
{
    if (!clearEverywhere(threadOverrides, clearReadAndUnread))
        return std::nullopt;
    return keepRebuiltThreads();
}

} // namespace nimbrel
