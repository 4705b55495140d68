/*
 * Works out what a conversation shows, purely from the values passed in, the current time among
 * them. displayed() merges the pending sends into the phone's messages and visible() narrows a
 * list by the search. For a row, rowSend() gathers the state of its send and statusText() turns
 * that into words. nextChange() uses the same two time limits to tell when those words are next
 * due to change.
 */
#include "ui/messages/TranscriptRules.h"

#include "base/Text.h"
#include "model/RelativeAgeText.h"

#include <QCoreApplication>

#include <algorithm>

namespace nimbrel::transcript {

namespace {
QString tr(const char* text)
{
    return QCoreApplication::translate("Transcript", text);
}

std::chrono::milliseconds between(const QDateTime& from, const QDateTime& to)
{
    return std::chrono::milliseconds(from.msecsTo(to));
}
} // namespace

QList<Message> displayed(const Sources& sources)
{
    // The media sends are merged first, and the texts are then merged into that result, both for
    // the open thread.
    return TextOptimisticSend::merged(
        OptimisticSend::merged(sources.conversation, sources.pendingMedia, sources.openThreadId),
        sources.pendingTexts, sources.openThreadId);
}

QList<Message> visible(const QList<Message>& displayed, const QString& query)
{
    // Query and message text go through the same searchKey(), so the two compare alike. A message
    // without text, such as a bare photo, never matches a query.
    const QString needle = text::searchKey(text::trimmed(query));
    if (needle.isEmpty())
        return displayed;
    QList<Message> found;
    for (const Message& message : displayed) {
        if (!message.text.isEmpty() && text::searchKey(message.text).contains(needle))
            found.append(message);
    }
    return found;
}

bool isPendingText(const QString& id)
{
    return id.startsWith(QLatin1String("opt:txt:"));
}

bool isPendingMedia(const QString& id)
{
    // Text ids begin with "opt:" too and have to be ruled out: "opt:txt:7" is a text, "opt:7" is
    // media.
    return id.startsWith(QLatin1String("opt:")) && !isPendingText(id);
}

std::optional<QString> lastOwnTextId(const QList<Message>& messages)
{
    // Walks from the end of the list, so the first match is the last in order. Messages with
    // attachments and sends still pending are passed over.
    for (auto at = messages.crbegin(); at != messages.crend(); ++at) {
        if (at->isFromMe && at->attachments.isEmpty() && !at->text.isEmpty() && !at->id.startsWith(QLatin1String("opt:")))
            return at->id;
    }
    return std::nullopt;
}

RowSend rowSend(const Message& message, const QString& threadId, const QList<TextOptimisticSend>& pendingTexts,
                const std::optional<TextSentConfirmation>& confirmed, const std::optional<QString>& lastOwnText,
                const QDateTime& now)
{
    RowSend send;
    if (isPendingText(message.id)) {
        // If the pending send is no longer in the list, the status stays unset and the row falls
        // through to its age.
        const auto found = std::find_if(pendingTexts.begin(), pendingTexts.end(),
                                        [&](const TextOptimisticSend& pending) { return pending.id == message.id; });
        if (found != pendingTexts.end()) {
            send.status = found->status;
            if (found->status == TextSendStatus::sending)
                send.elapsed = std::max(between(found->createdAt, now), std::chrono::milliseconds(0));
        }
    }
    // With the 4 s limit, a text confirmed 3.9 s ago still reads "Sent" and one confirmed 4 s ago
    // does not. An unset lastOwnText equals no id.
    send.sentConfirmed = lastOwnText == message.id && confirmed && confirmed->threadId == threadId &&
                         between(confirmed->at, now) < sentShownFor;
    return send;
}

QString statusText(const Message& message, const RowSend& send, const QDateTime& now)
{
    if (send.status == TextSendStatus::failed)
        return tr("Not delivered");
    // At 29.9 s the line still reads "Sending…"; at exactly 30 s it changes.
    if (send.status == TextSendStatus::sending)
        return send.elapsed < stillSendingAfter ? tr("Sending\u2026") : tr("Still sending\u2026");
    if (isPendingMedia(message.id)) {
        // Media with no attachment or no MIME type is called a photo.
        const bool isVideo = !message.attachments.isEmpty() && message.attachments.first().mime &&
                             message.attachments.first().mime->toLower().startsWith(QLatin1String("video/"));
        return isVideo ? tr("Sending video\u2026") : tr("Sending photo\u2026");
    }
    if (send.sentConfirmed)
        return tr("Sent");
    // Whole minutes: 119 seconds count as 1.
    return relativeAgeText(message.sentAt.secsTo(now) / 60);
}

std::optional<QDateTime> nextChange(const QString& threadId, const QList<TextOptimisticSend>& pendingTexts,
                                    const std::optional<TextSentConfirmation>& confirmed, const QDateTime& now)
{
    std::optional<QDateTime> next;
    const auto consider = [&](const QDateTime& at) {
        // Moments already reached are skipped, so a caller waiting on the result is not woken for
        // one again. A text sent 10 s ago changes in 20 s and a confirmation 1 s old ends in 3 s,
        // so the latter is returned.
        if (at > now && (!next || at < *next))
            next = at;
    };
    for (const TextOptimisticSend& pending : pendingTexts) {
        if (pending.threadId == threadId && pending.status == TextSendStatus::sending)
            consider(pending.createdAt.addMSecs(std::chrono::milliseconds(stillSendingAfter).count()));
    }
    if (confirmed && confirmed->threadId == threadId)
        consider(confirmed->at.addMSecs(std::chrono::milliseconds(sentShownFor).count()));
    return next;
}

} // namespace nimbrel::transcript
