#pragma once

#include "model/Message.h"
#include "model/OutgoingAttachment.h"
#include "model/SendDispatch.h"
#include "network/LinkTicket.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

class TransportSession;

// The phone's conversations: the list requests and their reconcile windows,
// the open conversation, and outgoing texts.
class ConversationTraffic {
public:
    // After a (re)connection: three requests 2 s apart, the window closing 3 s
    // after the third; refreshes stay out of its way meanwhile.
    static constexpr std::chrono::seconds bootstrapWindow {7};
    static constexpr std::chrono::seconds requestSpacing {2};
    static constexpr std::chrono::seconds reconcileSettle {3};
    static constexpr std::chrono::seconds refreshGuard {3};

    explicit ConversationTraffic(TransportSession& session)
        : session_(session)
    {
    }

    // While a window is open, every SMS packet is taken as part of a list
    // answer. Nothing without a phone state.
    std::optional<qint64> openMessagesReconcileWindow(bool markReconciling);
    // Closes the window; while the ticket is current, drops the threads the
    // phone did not list again.
    void closeMessagesReconcileWindow(std::optional<qint64> epoch, const LinkTicket& ticket);
    void emitOpenConversationIfChanged(qint64 threadId);

    // The list request after a pairing or reconnection.
    void requestConversations(LinkTicket ticket);
    // The user's refresh.
    void refreshConversations();
    void openConversation(const std::optional<QString>& threadId);

    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments);
    QCoro::Task<bool> sendNewMessage(QString address, QString body);

    // The request for one conversation's latest messages.
    QByteArray makeConversationRequest(qint64 threadId) const;

private:
    // Lowers the window count without folding anything in.
    void abandonMessagesReconcileWindow(std::optional<qint64> epoch);
    QCoro::Task<> sendListRequests(QByteArray request, LinkTicket ticket, std::optional<qint64> epoch, int sends,
                                   std::chrono::nanoseconds spacing, std::chrono::nanoseconds settle);
    // Sends the same bytes after each delay, while the ticket stays current.
    QCoro::Task<> followUp(QByteArray request, LinkTicket ticket, QList<std::chrono::nanoseconds> delays);

    TransportSession& session_;
};

} // namespace nimbrel
