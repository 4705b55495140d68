#pragma once

#include "model/Message.h"
#include "model/OptimisticSend.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// What the open conversation shows: the phone's messages with the sends it
// has not confirmed, narrowed by the search, and the line under each bubble.
namespace nimbrel::transcript {

using namespace std::chrono_literals;

// "Sending…" turns into "Still sending…" after this long.
inline constexpr std::chrono::seconds stillSendingAfter = 30s;
// "Sent" stays this long after the phone confirmed a text.
inline constexpr std::chrono::seconds sentShownFor = 4s;

struct Sources {
    std::optional<QString> openThreadId;
    QList<Message> conversation;
    QList<OptimisticSend> pendingMedia;
    QList<TextOptimisticSend> pendingTexts;
};

// The phone's conversation with the open thread's pending MMS and text sends, in order.
QList<Message> displayed(const Sources& sources);
// The messages whose text holds the trimmed query, ignoring case and
// diacritics; all of them for a blank query.
QList<Message> visible(const QList<Message>& displayed, const QString& query);

// Sends of the phone's and pending MMS have ids of these forms.
bool isPendingText(const QString& id);
bool isPendingMedia(const QString& id);

// The newest own text the phone holds among `messages`: the one that reads "Sent".
std::optional<QString> lastOwnTextId(const QList<Message>& messages);

// What one row is told of its send.
struct RowSend {
    std::optional<TextSendStatus> status;
    std::chrono::milliseconds elapsed {0}; // while sending
    bool sentConfirmed = false;
};
RowSend rowSend(const Message& message, const QString& threadId, const QList<TextOptimisticSend>& pendingTexts,
                const std::optional<TextSentConfirmation>& confirmed, const std::optional<QString>& lastOwnText,
                const QDateTime& now);

// The status line: a failed text's is "Not delivered" (with Resend beside it).
QString statusText(const Message& message, const RowSend& send, const QDateTime& now);

// The next moment a status line of the thread changes by itself: a sending
// text reaching 30 s, or the "Sent" mark ending; none when nothing waits.
std::optional<QDateTime> nextChange(const QString& threadId, const QList<TextOptimisticSend>& pendingTexts,
                                    const std::optional<TextSentConfirmation>& confirmed, const QDateTime& now);

} // namespace nimbrel::transcript
