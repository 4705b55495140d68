#include "network/ConversationTraffic.h"

#include "base/Text.h"
#include "protocol/SMSRequests.h"
#include "network/TransportSession.h"

namespace nimbrel {

namespace {

using namespace std::chrono_literals;

} // namespace

std::optional<qint64> ConversationTraffic::openMessagesReconcileWindow(bool markReconciling)
{
    session_.lastMessageReconcileStart = session_.sinceBoot();
    if (!session_.featureState)
        return std::nullopt;
    const qint64 epoch = ++session_.featureState->messageReconcileEpoch;
    if (markReconciling)
        session_.featureState->isReconcilingMessages = true;
    ++session_.openMessageReconcileWindows;
    return epoch;
}

void ConversationTraffic::abandonMessagesReconcileWindow(std::optional<qint64> epoch)
{
    if (!epoch || session_.openMessageReconcileWindows <= 0)
        return;
    --session_.openMessageReconcileWindows;
    if (session_.featureState && session_.featureState->messageReconcileEpoch == *epoch)
        session_.featureState->isReconcilingMessages = false;
}

void ConversationTraffic::closeMessagesReconcileWindow(std::optional<qint64> epoch, const LinkTicket& ticket)
{
    if (!epoch)
        return;
    abandonMessagesReconcileWindow(epoch);
    if (!ticket.isCurrent() || !session_.featureState)
        return;
    std::optional<QList<MessageThread>> threads = session_.featureState->finishMessagesReconcile(*epoch);
    if (!threads)
        return;
    session_.emitEvent(device_event::MessagesUpdated {std::move(*threads)});
    if (!session_.openConversationThread)
        return;
    const QList<Message> open = session_.featureState->conversation(*session_.openConversationThread);
    if (open.isEmpty() && session_.lastEmittedConversation && !session_.lastEmittedConversation->isEmpty()) {
        session_.lastEmittedConversation = QList<Message> {};
        session_.emitEvent(device_event::ConversationUpdated {QString::number(*session_.openConversationThread), {}});
    }
}

void ConversationTraffic::emitOpenConversationIfChanged(qint64 threadId)
{
    if (session_.openConversationThread != threadId || !session_.featureState)
        return;
    QList<Message> messages = session_.featureState->conversation(threadId);
    if (session_.lastEmittedConversation == messages)
        return;
    session_.lastEmittedConversation = messages;
    session_.emitEvent(device_event::ConversationUpdated {QString::number(threadId), std::move(messages)});
}

QByteArray ConversationTraffic::makeConversationRequest(qint64 threadId) const
{
    return session_.line(SMSRequestConversationBody::forThread(threadId));
}

void ConversationTraffic::requestConversations(LinkTicket ticket)
{
    const QByteArray request = session_.line(SMSRequestConversationsBody {});
    const std::optional<qint64> epoch = openMessagesReconcileWindow(true);
    session_.bootstrapReconcileInFlightUntil = session_.sinceBoot() + bootstrapWindow;
    session_.tasks.start(sendListRequests(request, std::move(ticket), epoch, 3, requestSpacing, reconcileSettle));
}

void ConversationTraffic::refreshConversations()
{
    if (!session_.activeLink)
        return;
    const std::chrono::nanoseconds now = session_.sinceBoot();
    if (session_.lastMessageReconcileStart && now - *session_.lastMessageReconcileStart < refreshGuard)
        return;
    if (session_.bootstrapReconcileInFlightUntil && now < *session_.bootstrapReconcileInFlightUntil)
        return;
    const QByteArray request = session_.line(SMSRequestConversationsBody {});
    const LinkTicket ticket = session_.ticket();
    const std::optional<qint64> epoch = openMessagesReconcileWindow(false);
    session_.tasks.start(sendListRequests(request, ticket, epoch, 2, 1500ms, 6s));
}

QCoro::Task<> ConversationTraffic::sendListRequests(QByteArray request, LinkTicket ticket, std::optional<qint64> epoch,
                                                    int sends, std::chrono::nanoseconds spacing,
                                                    std::chrono::nanoseconds settle)
{
    QCoro::Task<bool> sending = session_.sendSpaced(request, ticket, sends, spacing, settle);
    if (co_await sending)
        closeMessagesReconcileWindow(epoch, ticket);
    else
        abandonMessagesReconcileWindow(epoch);
}

void ConversationTraffic::openConversation(const std::optional<QString>& threadId)
{
    const std::optional<qint64> thread = threadId ? text::decimalInteger(*threadId) : std::nullopt;
    session_.openConversationThread = thread;
    session_.lastEmittedConversation.reset();
    if (!thread || !session_.activeLink)
        return;
    emitOpenConversationIfChanged(*thread);
    session_.tasks.start(followUp(makeConversationRequest(*thread), session_.ticket(), {0s}));
}

QCoro::Task<> ConversationTraffic::followUp(QByteArray request, LinkTicket ticket,
                                            QList<std::chrono::nanoseconds> delays)
{
    for (const std::chrono::nanoseconds delay : delays) {
        QCoro::Task<> waiting = session_.sleep(delay);
        co_await waiting;
        QCoro::Task<bool> sending = session_.sendOnLink(request, ticket);
        co_await sending;
    }
}

QCoro::Task<SendDispatch> ConversationTraffic::sendMessage(QString threadId, QString body,
                                                           QList<OutgoingAttachment> attachments)
{
    if (!session_.activeLink)
        co_return SendDispatch::noLink;
    const std::optional<qint64> thread = text::decimalInteger(threadId);
    if (!thread || !session_.featureState)
        co_return SendDispatch::unsendable;
    const std::optional<DeviceFeatureState::ReplyRecipients> recipients
        = session_.featureState->replyRecipients(*thread);
    if (!recipients)
        co_return SendDispatch::unsendable;
    QList<SMSAddress> addresses;
    for (const QString& address : recipients->addresses)
        addresses.append(SMSAddress {address});
    const QByteArray request
        = session_.line(SMSRequestBody::inThread(std::move(addresses), recipients->subId, std::move(body), attachments));
    const LinkTicket ticket = session_.ticket();
    QCoro::Task<bool> sending = session_.sendOnLink(request, ticket);
    if (!co_await sending)
        co_return SendDispatch::noLink;
    // The phone reports nothing; its answer to these shows the text.
    session_.tasks.start(followUp(makeConversationRequest(*thread), ticket, {500ms, 1500ms}));
    co_return SendDispatch::sent;
}

QCoro::Task<bool> ConversationTraffic::sendNewMessage(QString address, QString body)
{
    if (!session_.activeLink || address.isEmpty())
        co_return false;
    const LinkTicket ticket = session_.ticket();
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(SMSRequestBody::toAddress(address, std::move(body))),
                                                    ticket);
    const bool sent = co_await sending;
    if (sent)
        session_.tasks.start(followUp(session_.line(SMSRequestConversationsBody {}), ticket, {700ms, 1800ms}));
    co_return sent;
}

} // namespace nimbrel
