#pragma once

#include "hub/HubContext.h"
#include "hub/SendOutcome.h"

#include <QByteArray>

namespace nimbrel {

// Texts the user sends, their echoes in the open conversation, and the
// offline queue that holds them while the phone is away.
class Outbox {
public:
    explicit Outbox(HubContext& hub);

    QCoro::Task<SendOutcome> sendReply(QString threadId, QString body, QList<OutgoingAttachment> attachments,
                                       std::optional<QByteArray> previewJPEG = std::nullopt);
    QCoro::Task<> retryFailedText(QString id);
    QCoro::Task<SendOutcome> startNewConversation(QString address, QString body);

    // Puts a send at the end of its key's entries.
    void enqueue(QueuedSend::Kind kind, QString body);

    // Starts a pass when the phone is reachable and something waits.
    void flushIfReachable();
    // One pass over the queue: keys in ascending order, each key's entries in
    // the order queued; a key whose entry fails keeps it and those behind it.
    QCoro::Task<> flush();

    // Empties the queue and stops any pass under way.
    void reset();

private:
    // The open conversation when it is this thread's and has arrived.
    std::optional<QList<Message>> shownConversation(const QString& threadId) const;
    QCoro::Task<bool> deliver(QueuedSend entry);
    bool isCurrent(quint64 generation) const { return generation == hub_.state.flushGeneration; }

    HubContext& hub_;
};

} // namespace nimbrel
