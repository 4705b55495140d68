#pragma once

#include "state/DeviceFeatureState.h"

#include <QList>
#include <QString>

#include <optional>

namespace nimbrel {

class TransportSession;

// Edits that change only what this computer shows: calls, received-file
// rows and the hidden, read and unread marks of threads, which are stored so
// that they survive a restart. Nothing is sent to the phone.
class LocalEdits {
public:
    using ThreadEdit = std::optional<DeviceFeatureState::Threads> (DeviceFeatureState::*)(qint64);
    using StateEdit = std::optional<DeviceFeatureState::Threads> (DeviceFeatureState::*)();

    explicit LocalEdits(TransportSession& session)
        : session_(session)
    {
    }

    void clearCallHistory();
    void dismissCurrentCall();
    void dismissMissedCall(const QString& id);
    void removeFileRow(const QString& id);
    void clearFileRows();

    void hideThread(const QString& threadId);
    void hideThreads(const QList<QString>& threadIds);
    void unhideThreads(const QList<QString>& threadIds);
    // Unhide, mark read or mark unread one thread.
    void applyThreadEdit(const QString& threadId, ThreadEdit edit);
    // Unhide all, or clear every read mark.
    void applyStateEdit(StateEdit edit);

private:
    void persistThreadOverrides();
    void threadsChanged(DeviceFeatureState::Threads threads);
    // The open conversation was hidden: it closes, and the hub sees it empty.
    void closeOpenConversation(const QString& threadId);

    TransportSession& session_;
};

} // namespace nimbrel
