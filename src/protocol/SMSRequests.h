#pragma once

#include "model/OutgoingAttachment.h"
#include "protocol/SMSMessagesBody.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// What this computer asks of the phone's messages.

// The conversation list: one packet per thread comes back, newest first.
struct SMSRequestConversationsBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.request_conversations";

    friend bool operator==(const SMSRequestConversationsBody&, const SMSRequestConversationsBody&) = default;

    static std::optional<SMSRequestConversationsBody> decode(const QJsonObject&) { return SMSRequestConversationsBody {}; }
    QJsonObject toJson() const { return {}; }
};

// The messages of one conversation.
struct SMSRequestConversationBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.request_conversation";
    static constexpr qint64 messagesPerRequest = 500;

    qint64 threadID = 0;
    std::optional<qint64> numberToRequest;

    friend bool operator==(const SMSRequestConversationBody&, const SMSRequestConversationBody&) = default;

    static SMSRequestConversationBody forThread(qint64 threadId) { return {threadId, messagesPerRequest}; }
    static std::optional<SMSRequestConversationBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

// The file of one MMS part; it comes back as "kdeconnect.sms.attachment_file".
struct SMSRequestAttachmentBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.request_attachment";

    qint64 partId = 0;
    QString uniqueIdentifier;

    friend bool operator==(const SMSRequestAttachmentBody&, const SMSRequestAttachmentBody&) = default;

    static std::optional<SMSRequestAttachmentBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

// Send a message. The phone reports neither success nor failure.
struct SMSRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.request";
    static constexpr qint64 requestVersion = 2;

    QList<SMSAddress> addresses;
    QString messageBody;
    std::optional<qint64> subID;
    qint64 version = requestVersion;
    std::optional<QList<OutgoingAttachment>> attachments; // never an empty list

    friend bool operator==(const SMSRequestBody&, const SMSRequestBody&) = default;

    // A reply in a conversation, to its recipients on their SIM; a
    // subscription of 0 or less is unknown and left out.
    static SMSRequestBody inThread(QList<SMSAddress> recipients, std::optional<qint64> subId, QString text,
                                   const QList<OutgoingAttachment>& attachments);
    // A first text to a new address.
    static SMSRequestBody toAddress(const QString& address, QString text);

    static std::optional<SMSRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
