/*
 * Tracks own messages that were sent but do not show in the phone's conversation yet, in two
 * parallel kinds: text sends, matched by body, and media sends, matched by count alone.
 * afterDispatch records a send with the number of matching own messages at that moment; reconcile
 * compares the current number with that baseline and returns the sends still pending; merged adds
 * them to the conversation for display. The conversation given to afterDispatch and reconcile must
 * not contain merged sends, because those are own messages too and would be counted as their own
 * confirmation.
 */
#include "model/OptimisticSend.h"

#include "base/Text.h"

#include <QHash>
#include <QUuid>

#include <algorithm>

namespace nimbrel {

namespace {

QString randomUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// The form in which two texts compare: trimmed, canonically composed.
QString comparable(const QString& text)
{
    return text::canonical(text::trimmed(text));
}

// Both reconcile functions number the sends by their place in this list, so the order must not
// depend on how the input is arranged; equal times fall back to the id.
template <typename Send>
QList<Send> inSendOrder(const QList<Send>& sends, const QString& threadId)
{
    QList<Send> ofThread;
    std::copy_if(sends.begin(), sends.end(), std::back_inserter(ofThread),
                 [&](const Send& send) { return send.threadId == threadId; });
    std::stable_sort(ofThread.begin(), ofThread.end(), [](const Send& a, const Send& b) {
        if (a.createdAt != b.createdAt)
            return a.createdAt < b.createdAt;
        return a.id < b.id;
    });
    return ofThread;
}

// Adds every given send of the thread without checking it against the conversation, so pending
// should already have been through reconcile.
template <typename Send, typename ToMessage>
QList<Message> mergedSends(const QList<Message>& conversation, const QList<Send>& pending,
                           const std::optional<QString>& threadId, ToMessage toMessage)
{
    if (!threadId)
        return conversation;
    QList<Message> result = conversation;
    bool any = false;
    for (const Send& send : pending) {
        if (send.threadId == *threadId) {
            result.append(toMessage(send));
            any = true;
        }
    }
    // Without a send to add, the conversation comes back in the order it had, not sorted.
    if (!any)
        return conversation;
    sortIntoConversationOrder(result);
    return result;
}

// This prefix also covers "opt:txt:", so one test recognizes the ids from both newId functions.
bool isOptimisticId(const QString& id)
{
    return id.startsWith(u"opt:");
}

} // namespace

void sortIntoConversationOrder(QList<Message>& messages)
{
    std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) {
        if (a.sentAt != b.sentAt)
            return a.sentAt < b.sentAt;
        const bool aPending = isOptimisticId(a.id);
        const bool bPending = isOptimisticId(b.id);
        if (aPending != bPending)
            return bPending;
        return a.id < b.id;
    });
}

QString TextOptimisticSend::newId()
{
    return QStringLiteral("opt:txt:") + randomUuid();
}

std::optional<TextOptimisticSend> TextOptimisticSend::afterDispatch(SendDispatch dispatch, const QString& threadId,
                                                                    const QString& body,
                                                                    const QList<Message>& conversation,
                                                                    const QDateTime& now)
{
    const QString trimmed = text::trimmed(body);
    if (dispatch == SendDispatch::noLink || trimmed.isEmpty())
        return std::nullopt;
    return TextOptimisticSend {
        .id = newId(),
        .threadId = threadId,
        .body = trimmed,
        .baselineSameBodyCount = sameBodyCount(conversation, trimmed),
        .createdAt = now,
        .status = dispatch == SendDispatch::sent ? TextSendStatus::sending : TextSendStatus::failed,
    };
}

qint64 TextOptimisticSend::sameBodyCount(const QList<Message>& messages, const QString& body)
{
    // An empty body counts as 0, or it would match own messages without text, such as a lone
    // picture.
    const QString wanted = comparable(body);
    if (wanted.isEmpty())
        return 0;
    return std::count_if(messages.begin(), messages.end(),
                         [&](const Message& message) { return message.isFromMe && comparable(message.text) == wanted; });
}

QList<TextOptimisticSend> TextOptimisticSend::reconcile(const QList<TextOptimisticSend>& sends,
                                                        const QString& threadId, const QList<Message>& messages)
{
    struct Tally {
        qint64 shown = 0;    // own messages with this body in the conversation
        qint64 numbered = 0; // sends of this body met so far
    };
    // Each body is counted in the conversation once, and later sends of the same body reuse its
    // tally.
    QHash<QString, Tally> tallies;
    QList<TextOptimisticSend> pending;
    for (const TextOptimisticSend& send : inSendOrder(sends, threadId)) {
        if (send.status == TextSendStatus::failed) {
            pending.append(send);
            continue;
        }
        const QString body = comparable(send.body);
        auto tally = tallies.find(body);
        if (tally == tallies.end())
            tally = tallies.insert(body, Tally {sameBodyCount(messages, body), 0});
        // Numbers start at 1 on each call and count only the sends passed in. Take two sends of
        // "ok", both recorded when the conversation held 1 such message: they need 2 and 3. With 2
        // shown, the first is confirmed and left out, and the second stays pending.
        const qint64 number = ++tally->numbered;
        // A body that trims to nothing is never shown (its count is 0).
        if (body.isEmpty() || tally->shown < send.baselineSameBodyCount + number)
            pending.append(send);
    }
    return pending;
}

QList<Message> TextOptimisticSend::merged(const QList<Message>& conversation,
                                          const QList<TextOptimisticSend>& pending,
                                          const std::optional<QString>& threadId)
{
    return mergedSends(conversation, pending, threadId, [](const TextOptimisticSend& send) {
        return Message {send.id, send.body, send.createdAt, true, true, {}};
    });
}

QString OptimisticSend::newId()
{
    return QStringLiteral("opt:") + randomUuid();
}

std::optional<OptimisticSend> OptimisticSend::afterDispatch(SendDispatch dispatch, const QString& threadId,
                                                            const std::optional<QByteArray>& previewJPEG,
                                                            bool hasText, const QString& mediaMime,
                                                            const QList<Message>& conversation, const QDateTime& now)
{
    // Unlike a refused text, a refused media send is not recorded, so this type has no status and
    // reconcile numbers each of the thread's sends.
    if (dispatch != SendDispatch::sent || !previewJPEG)
        return std::nullopt;
    return OptimisticSend {
        .id = newId(),
        .threadId = threadId,
        .previewJPEG = *previewJPEG,
        .hasText = hasText,
        .mediaMime = mediaMime,
        .baselineMediaCount = mediaCount(conversation),
        .createdAt = now,
    };
}

// Counts messages, not parts: an own message with three photos adds 1, and a part without a MIME
// type adds nothing.
qint64 OptimisticSend::mediaCount(const QList<Message>& messages)
{
    const auto isMedia = [](const MessageAttachment& attachment) {
        if (!attachment.mime)
            return false;
        // MIME types are case-insensitive, so "Image/JPEG" has to match too.
        const QString lower = attachment.mime->toLower();
        return lower.startsWith(u"image/") || lower.startsWith(u"video/");
    };
    return std::count_if(messages.begin(), messages.end(), [&](const Message& message) {
        return message.isFromMe && std::any_of(message.attachments.begin(), message.attachments.end(), isMedia);
    });
}

// Nothing ties a media message to a particular send, so sends are confirmed oldest first. Take two
// sends with a baseline of 4 and 5 media messages shown: the first needs 5 and is left out, the
// second needs 6 and stays.
QList<OptimisticSend> OptimisticSend::reconcile(const QList<OptimisticSend>& sends, const QString& threadId,
                                                const QList<Message>& messages)
{
    const qint64 shown = mediaCount(messages);
    QList<OptimisticSend> pending;
    qint64 position = 0;
    for (const OptimisticSend& send : inSendOrder(sends, threadId)) {
        if (shown < send.baselineMediaCount + ++position)
            pending.append(send);
    }
    return pending;
}

QList<Message> OptimisticSend::merged(const QList<Message>& conversation, const QList<OptimisticSend>& pending,
                                      const std::optional<QString>& threadId)
{
    return mergedSends(conversation, pending, threadId, [](const OptimisticSend& send) {
        MessageAttachment preview {.id = send.id, .mime = send.mediaMime, .thumbnail = send.previewJPEG};
        return Message {send.id, QString(), send.createdAt, true, true, {preview}};
    });
}

} // namespace nimbrel
