#pragma once

#include "model/Message.h"
#include "model/SendDispatch.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Sends shown as own bubbles before the phone reports them. The phone's
// messages carry nothing that links them to a send, so a send counts as shown
// once the conversation holds more matching own messages than when it was made.
namespace nimbrel {

enum class TextSendStatus {
    sending, // handed to the phone link, not yet seen in its conversation
    failed,  // the transport refused it; it waits to be sent again or reset
};

// A pending text send.
struct TextOptimisticSend {
    QString id;       // "opt:txt:" + a random UUID
    QString threadId;
    QString body;     // trimmed, never empty
    qint64 baselineSameBodyCount = 0; // sameBodyCount of the conversation when recorded
    QDateTime createdAt;
    TextSendStatus status = TextSendStatus::sending;

    friend bool operator==(const TextOptimisticSend&, const TextOptimisticSend&) = default;

    static QString newId();

    // The send to record for the transport's answer to a text without
    // attachments in the open conversation: `sending` on `sent`, `failed` on
    // `unsendable`; nothing on `noLink` (the text waits offline) or for a
    // body that trims to nothing.
    static std::optional<TextOptimisticSend> afterDispatch(SendDispatch dispatch, const QString& threadId,
                                                           const QString& body, const QList<Message>& conversation,
                                                           const QDateTime& now);

    // Own messages whose trimmed text equals the trimmed body.
    static qint64 sameBodyCount(const QList<Message>& messages, const QString& body);

    // The thread's sends that the conversation does not show yet, in send
    // order. Only `sending` sends are numbered and confirmed: a `failed` one
    // never reached the phone, so it must neither be confirmed by the real
    // message of a later send nor push that send's number up.
    static QList<TextOptimisticSend> reconcile(const QList<TextOptimisticSend>& sends, const QString& threadId,
                                               const QList<Message>& messages);

    // The conversation with the thread's pending sends as own messages, in
    // conversation order; unchanged without a thread or without its sends.
    static QList<Message> merged(const QList<Message>& conversation, const QList<TextOptimisticSend>& pending,
                                 const std::optional<QString>& threadId);
};

// A pending MMS send with a photo or video.
struct OptimisticSend {
    QString id; // "opt:" + a random UUID
    QString threadId;
    QByteArray previewJPEG; // the bubble's picture
    bool hasText = false;
    QString mediaMime;      // of the first attachment
    qint64 baselineMediaCount = 0; // mediaCount of the conversation when recorded
    QDateTime createdAt;

    friend bool operator==(const OptimisticSend&, const OptimisticSend&) = default;

    static QString newId();

    // The send to record for the transport's answer to an MMS in the open
    // conversation: only on `sent` and only with a preview image.
    static std::optional<OptimisticSend> afterDispatch(SendDispatch dispatch, const QString& threadId,
                                                       const std::optional<QByteArray>& previewJPEG, bool hasText,
                                                       const QString& mediaMime, const QList<Message>& conversation,
                                                       const QDateTime& now);

    // Own messages with at least one image or video part.
    static qint64 mediaCount(const QList<Message>& messages);

    static QList<OptimisticSend> reconcile(const QList<OptimisticSend>& sends, const QString& threadId,
                                           const QList<Message>& messages);

    // Each pending send becomes an own message with an empty text and one
    // part showing the preview.
    static QList<Message> merged(const QList<Message>& conversation, const QList<OptimisticSend>& pending,
                                 const std::optional<QString>& threadId);
};

// The latest text send seen confirmed; the view shows "Sent" for a while.
struct TextSentConfirmation {
    QString threadId;
    QDateTime at;

    friend bool operator==(const TextSentConfirmation&, const TextSentConfirmation&) = default;
};

// Ascending time; a phone message before a pending send of the same moment;
// then ascending id; stable.
void sortIntoConversationOrder(QList<Message>& messages);

} // namespace nimbrel
