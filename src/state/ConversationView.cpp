#include "state/DeviceFeatureState.h"

#include "base/Base64.h"
#include "state/MessageAddresses.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

// Nothing for an entry that names no part at all; it still takes a position.
std::optional<MessageAttachment> attachmentRow(const SMSAttachment& part, qsizetype position,
                                               const QHash<QString, QUrl>& fetchedAttachments)
{
    if (!part.partId && !part.mimeType && !part.encodedThumbnail && !part.uniqueIdentifier)
        return std::nullopt;
    MessageAttachment row;
    if (part.uniqueIdentifier)
        row.id = *part.uniqueIdentifier;
    else if (part.partId)
        row.id = QStringLiteral("part:") + QString::number(*part.partId);
    else
        row.id = QStringLiteral("att:") + QString::number(position);
    row.mime = part.mimeType;
    if (part.encodedThumbnail)
        row.thumbnail = base64::decodeSkippingUnknown(part.encodedThumbnail->toLatin1());
    row.partId = part.partId;
    row.uniqueIdentifier = part.uniqueIdentifier;
    if (part.uniqueIdentifier) {
        const auto file = fetchedAttachments.constFind(*part.uniqueIdentifier);
        if (file != fetchedAttachments.constEnd())
            row.localURL = *file;
    }
    return row;
}

} // namespace

Message DeviceFeatureState::makeMessage(const SMSMessage& message, const QHash<QString, QUrl>& fetchedAttachments)
{
    Message bubble;
    bubble.id = messageKey(message);
    const QList<SMSAttachment> parts = message.attachments.value_or(QList<SMSAttachment>());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (std::optional<MessageAttachment> row = attachmentRow(parts[i], i, fetchedAttachments))
            bubble.attachments.append(std::move(*row));
    }
    if (message.body && !message.body->isEmpty())
        bubble.text = *message.body;
    else if (bubble.attachments.isEmpty())
        bubble.text = QCoreApplication::translate("DeviceFeatureState", "Attachment");
    bubble.sentAt = QDateTime::fromMSecsSinceEpoch(message.date, Qt::UTC);
    bubble.isFromMe = message.type == 2;
    bubble.isRead = message.read != 0; // a message without a read flag counts as read
    return bubble;
}

QList<Message> DeviceFeatureState::conversation(qint64 threadId) const
{
    QList<Message> bubbles;
    const auto thread = messagesByThread.constFind(threadId);
    if (thread == messagesByThread.constEnd())
        return bubbles;
    const QList<QString> keys = thread->keysOldestFirst();
    bubbles.reserve(keys.size());
    for (const QString& key : keys)
        bubbles.append(makeMessage(*thread->find(key), fetchedAttachments));
    return bubbles;
}

std::optional<DeviceFeatureState::ReplyRecipients> DeviceFeatureState::replyRecipients(qint64 threadId) const
{
    const auto thread = messagesByThread.constFind(threadId);
    if (thread == messagesByThread.constEnd())
        return std::nullopt;
    // The latest message that names anyone: a newest message without
    // addresses does not hide the recipients of the one before it.
    const QList<QString> keys = thread->keysOldestFirst();
    for (auto key = keys.crbegin(); key != keys.crend(); ++key) {
        const SMSMessage& message = *thread->find(*key);
        QStringList addresses = distinctAddresses(message.addresses);
        if (!addresses.isEmpty())
            return ReplyRecipients {std::move(addresses), message.subId};
    }
    return std::nullopt;
}

} // namespace nimbrel
