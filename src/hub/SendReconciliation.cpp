#include "hub/SendReconciliation.h"

namespace nimbrel {

void reconcilePendingSends(HubState& state, const QString& threadId, const QList<Message>& messages,
                           const QDateTime& now)
{
    QList<OptimisticSend> media;
    QList<OptimisticSend> mediaOfThread;
    for (const OptimisticSend& send : state.pendingMediaSends.peek())
        (send.threadId == threadId ? mediaOfThread : media).append(send);
    media.append(OptimisticSend::reconcile(mediaOfThread, threadId, messages));
    state.pendingMediaSends.set(std::move(media));

    QList<TextOptimisticSend> texts;
    QList<TextOptimisticSend> textsOfThread;
    QSet<QString> sendingBefore;
    for (const TextOptimisticSend& send : state.pendingTextSends.peek()) {
        if (send.threadId != threadId) {
            texts.append(send);
            continue;
        }
        textsOfThread.append(send);
        if (send.status == TextSendStatus::sending)
            sendingBefore.insert(send.id);
    }
    const QList<TextOptimisticSend> still = TextOptimisticSend::reconcile(textsOfThread, threadId, messages);
    QSet<QString> stillIds;
    for (const TextOptimisticSend& send : still)
        stillIds.insert(send.id);
    if (!(sendingBefore - stillIds).isEmpty())
        state.justConfirmedText.set(TextSentConfirmation {threadId, now});
    texts.append(still);
    state.pendingTextSends.set(std::move(texts));
}

} // namespace nimbrel
