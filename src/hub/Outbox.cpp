#include "hub/Outbox.h"

#include "base/Text.h"
#include "hub/SendReconciliation.h"
#include "model/ShareTarget.h"
#include "state/MessageableAddress.h"

namespace nimbrel {

Outbox::Outbox(HubContext& hub)
    : hub_(hub)
{
}

QCoro::Task<SendOutcome> Outbox::sendReply(QString threadId, QString body, QList<OutgoingAttachment> attachments,
                                           std::optional<QByteArray> previewJPEG)
{
    const QString trimmed = text::trimmed(body);
    if (trimmed.isEmpty() && attachments.isEmpty())
        co_return SendOutcome::rejected;
    HubState& state = hub_.state;
    // The conversation as the send found it: a phone may show the message
    // before it answers, and the echo's count must not take it in.
    const std::optional<QList<Message>> before = shownConversation(threadId);
    auto sending = hub_.phone.sendMessage(threadId, trimmed, attachments);
    const SendDispatch dispatch = co_await sending;

    // Read after the answer: the conversation may have been opened or closed meanwhile.
    const bool isOpen = state.openConversationThreadId.peek() == threadId;
    const QList<Message>& baseline = before && isOpen ? *before : state.openConversation.peek();
    if (!attachments.isEmpty()) {
        if (isOpen) {
            if (auto echo = OptimisticSend::afterDispatch(dispatch, threadId, previewJPEG, !trimmed.isEmpty(),
                                                          attachments.first().mimeType, baseline, hub_.clock.now())) {
                state.pendingMediaSends.modify([&](auto& sends) { sends.append(*echo); });
                reconcilePendingSends(state, threadId, state.openConversation.peek(), hub_.clock.now());
            }
        }
        co_return dispatch == SendDispatch::sent ? SendOutcome::sent : SendOutcome::rejected;
    }
    if (dispatch == SendDispatch::noLink) {
        enqueue(queued_send::Message {threadId}, trimmed);
        co_return SendOutcome::queued;
    }
    if (isOpen) {
        if (auto echo = TextOptimisticSend::afterDispatch(dispatch, threadId, trimmed, baseline, hub_.clock.now())) {
            state.pendingTextSends.modify([&](auto& sends) { sends.append(*echo); });
            reconcilePendingSends(state, threadId, state.openConversation.peek(), hub_.clock.now());
        }
    }
    co_return dispatch == SendDispatch::sent ? SendOutcome::sent : SendOutcome::rejected;
}

std::optional<QList<Message>> Outbox::shownConversation(const QString& threadId) const
{
    const HubState& state = hub_.state;
    // Empty while the phone's copy has not arrived yet: no thread is without messages.
    if (state.openConversationThreadId.peek() != threadId || state.openConversation.peek().isEmpty())
        return std::nullopt;
    return state.openConversation.peek();
}

QCoro::Task<> Outbox::retryFailedText(QString id)
{
    HubState& state = hub_.state;
    const QList<TextOptimisticSend>& sends = state.pendingTextSends.peek();
    const auto failed = std::find_if(sends.begin(), sends.end(), [&](const TextOptimisticSend& send) {
        return send.id == id && send.status == TextSendStatus::failed;
    });
    if (failed == sends.end())
        co_return;
    const TextOptimisticSend retry = *failed;
    state.pendingTextSends.modify([&](auto& list) {
        list.removeIf([&](const TextOptimisticSend& send) { return send.id == id; });
    });
    auto sending = sendReply(retry.threadId, retry.body, {});
    co_await sending;
}

QCoro::Task<SendOutcome> Outbox::startNewConversation(QString address, QString body)
{
    const QString trimmedBody = text::trimmed(body);
    const QString trimmedAddress = text::trimmed(address);
    if (trimmedBody.isEmpty() || !isMessageableAddress(trimmedAddress))
        co_return SendOutcome::rejected;
    auto sending = hub_.phone.sendNewMessage(trimmedAddress, trimmedBody);
    if (co_await sending)
        co_return SendOutcome::sent;
    enqueue(queued_send::NewConversation {trimmedAddress}, trimmedBody);
    co_return SendOutcome::queued;
}

void Outbox::enqueue(QueuedSend::Kind kind, QString body)
{
    HubState& state = hub_.state;
    QueuedSend entry {state.nextQueuedSerial++, std::move(kind), std::move(body)};
    const QString key = QueuedSend::key(entry.kind);
    state.pendingSends.modify([&](auto& queue) { queue[key].append(std::move(entry)); });
}

void Outbox::flushIfReachable()
{
    if (hub_.state.isReachable.peek() && !hub_.state.pendingSends.peek().isEmpty())
        flush();
}

QCoro::Task<> Outbox::flush()
{
    HubState& state = hub_.state;
    if (state.isFlushing.peek() || state.pendingSends.peek().isEmpty())
        co_return;
    state.isFlushing.set(true);
    const quint64 generation = state.flushGeneration;
    const QStringList keys = state.pendingSends.peek().keys(); // ascending
    for (const QString& key : keys) {
        // Each entry waits for the one before it under its key, so a later
        // text never overtakes an earlier one to the same place.
        while (isCurrent(generation) && state.connectedDevice.peek()) {
            const auto entries = state.pendingSends.peek().constFind(key);
            if (entries == state.pendingSends.peek().constEnd() || entries->isEmpty())
                break;
            const QueuedSend entry = entries->first();
            auto delivering = deliver(entry);
            const bool delivered = co_await delivering;
            if (!isCurrent(generation))
                co_return; // a reset emptied the queue and ended this pass
            if (!delivered)
                break;
            state.pendingSends.modify([&](auto& queue) {
                QList<QueuedSend>& list = queue[key];
                list.removeIf([&](const QueuedSend& queued) { return queued.serial == entry.serial; });
                if (list.isEmpty())
                    queue.remove(key);
            });
        }
        if (!isCurrent(generation))
            co_return;
    }
    state.isFlushing.set(false);
}

QCoro::Task<bool> Outbox::deliver(QueuedSend entry)
{
    if (const auto* message = std::get_if<queued_send::Message>(&entry.kind)) {
        auto sending = hub_.phone.sendMessage(message->threadId, entry.body, {});
        co_return co_await sending == SendDispatch::sent;
    }
    if (const auto* conversation = std::get_if<queued_send::NewConversation>(&entry.kind)) {
        auto sending = hub_.phone.sendNewMessage(conversation->address, entry.body);
        co_return co_await sending;
    }
    const std::optional<ShareTarget> target = ShareTarget::classifying(entry.body);
    if (!target)
        co_return true; // nothing left to send once trimmed: the entry just goes
    auto sharing = hub_.phone.share(*target);
    co_return co_await sharing;
}

void Outbox::reset()
{
    ++hub_.state.flushGeneration;
    hub_.state.pendingSends.modify([](auto& queue) { queue.clear(); });
    hub_.state.isFlushing.set(false);
}

} // namespace nimbrel
