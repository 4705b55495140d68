/*
 * Applies the user's local edits to `session_.featureState` and emits the matching event. The
 * state's edit methods return the new value, or nothing when there is nothing to report, and an
 * empty result ends the edit without an event. Changes to threads pass through `threadsChanged`,
 * which saves the marks before announcing them. Without a feature state the edits do nothing.
 */
#include "network/LocalEdits.h"

#include "base/Text.h"
#include "model/MessageOverrideStore.h"
#include "network/TransportSession.h"

namespace nimbrel {

namespace {

// Texts that are not decimal integers are left out without an error, and duplicates stay: "12",
// "abc", "12" gives 12, 12.
QList<qint64> threadIdsOf(const QList<QString>& texts)
{
    QList<qint64> ids;
    for (const QString& text : texts) {
        if (const std::optional<qint64> id = text::decimalInteger(text))
            ids.append(*id);
    }
    return ids;
}

} // namespace

void LocalEdits::clearCallHistory()
{
    // A state equal to the default has no calls to clear, so no event is sent.
    if (!session_.featureState || session_.featureState->telephony == TelephonyState {})
        return;
    session_.featureState->telephony = TelephonyState {};
    session_.emitEvent(device_event::CallsUpdated {TelephonyState {}});
}

void LocalEdits::dismissCurrentCall()
{
    if (!session_.featureState)
        return;
    if (std::optional<TelephonyState> telephony = session_.featureState->dismissCurrentCall())
        session_.emitEvent(device_event::CallsUpdated {std::move(*telephony)});
}

void LocalEdits::dismissMissedCall(const QString& id)
{
    if (!session_.featureState)
        return;
    if (std::optional<TelephonyState> telephony = session_.featureState->dismissMissedCall(id))
        session_.emitEvent(device_event::CallsUpdated {std::move(*telephony)});
}

void LocalEdits::removeFileRow(const QString& id)
{
    if (!session_.featureState)
        return;
    if (std::optional<QList<FileTransfer>> files = session_.featureState->removeReceivedFile(id))
        session_.emitEvent(device_event::FilesUpdated {std::move(*files)});
}

void LocalEdits::clearFileRows()
{
    if (!session_.featureState || session_.featureState->receivedFiles.isEmpty())
        return;
    session_.featureState->receivedFiles.clear();
    session_.emitEvent(device_event::FilesUpdated {});
}

void LocalEdits::persistThreadOverrides()
{
    // Marks are stored under the paired phone's id, so without one there is nowhere to save them.
    if (session_.pairedDeviceId && session_.featureState)
        MessageOverrideStore::save(session_.featureState->threadOverrides, *session_.pairedDeviceId, session_.settings);
}

void LocalEdits::threadsChanged(DeviceFeatureState::Threads threads)
{
    persistThreadOverrides();
    session_.emitEvent(device_event::MessagesUpdated {std::move(threads)});
}

void LocalEdits::closeOpenConversation(const QString& threadId)
{
    session_.openConversationThread.reset();
    // The remembered conversation is set to the same empty list that the event carries, keeping
    // the two in step.
    session_.lastEmittedConversation = QList<Message> {};
    session_.emitEvent(device_event::ConversationUpdated {threadId, {}});
}

void LocalEdits::hideThread(const QString& threadId)
{
    const std::optional<qint64> id = text::decimalInteger(threadId);
    if (!id || !session_.featureState)
        return;
    std::optional<DeviceFeatureState::Threads> threads = session_.featureState->hideThread(*id);
    if (!threads)
        return;
    threadsChanged(std::move(*threads));
    // `id` holds a value here, so an unset open conversation compares unequal and nothing is
    // closed. The thread list has already gone out by now, so listeners see it before the emptied
    // conversation.
    if (session_.openConversationThread == id)
        closeOpenConversation(threadId);
}

void LocalEdits::hideThreads(const QList<QString>& threadIds)
{
    const QList<qint64> ids = threadIdsOf(threadIds);
    if (!session_.featureState)
        return;
    std::optional<DeviceFeatureState::HiddenThreads> hidden = session_.featureState->hideThreads(ids);
    if (!hidden)
        return;
    threadsChanged(std::move(hidden->threads));
    // The test uses the ids the state reports as hidden, not the ones requested. Moving `threads`
    // out above leaves `hiddenIds` intact.
    if (session_.openConversationThread && hidden->hiddenIds.contains(*session_.openConversationThread))
        closeOpenConversation(QString::number(*session_.openConversationThread));
}

void LocalEdits::unhideThreads(const QList<QString>& threadIds)
{
    const QList<qint64> ids = threadIdsOf(threadIds);
    if (!session_.featureState)
        return;
    if (std::optional<DeviceFeatureState::Threads> threads = session_.featureState->unhideThreads(ids))
        threadsChanged(std::move(*threads));
}

void LocalEdits::applyThreadEdit(const QString& threadId, ThreadEdit edit)
{
    const std::optional<qint64> id = text::decimalInteger(threadId);
    if (!id || !session_.featureState)
        return;
    // The caller picks the method through a member pointer. The open conversation is not closed on
    // this path, so an edit that hides a thread belongs in `hideThread`.
    if (std::optional<DeviceFeatureState::Threads> threads = ((*session_.featureState).*edit)(*id))
        threadsChanged(std::move(*threads));
}

void LocalEdits::applyStateEdit(StateEdit edit)
{
    if (!session_.featureState)
        return;
    // As with single threads, an edit that returns nothing is neither saved nor announced.
    if (std::optional<DeviceFeatureState::Threads> threads = ((*session_.featureState).*edit)())
        threadsChanged(std::move(*threads));
}

} // namespace nimbrel
