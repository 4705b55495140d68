#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// One number or address of a message.
struct SMSAddress {
    QString address;

    friend bool operator==(const SMSAddress&, const SMSAddress&) = default;

    static std::optional<SMSAddress> decode(const QJsonValue& value);
    QJsonObject toJson() const;
};

// One part of a received MMS.
struct SMSAttachment {
    std::optional<qint64> partId;
    std::optional<QString> mimeType;
    std::optional<QString> encodedThumbnail; // base64, possibly with line breaks
    std::optional<QString> uniqueIdentifier; // names the part when its file is requested

    friend bool operator==(const SMSAttachment&, const SMSAttachment&) = default;

    static std::optional<SMSAttachment> decode(const QJsonValue& value);
    QJsonObject toJson() const;
};

// One message as the phone lists it. SMS and MMS are numbered apart, so `id`
// alone does not name a message.
struct SMSMessage {
    std::optional<qint64> id;
    std::optional<QList<SMSAddress>> addresses;
    std::optional<QString> body;
    qint64 date = 0; // milliseconds since 1970 (whole seconds for MMS)
    std::optional<qint64> type; // the phone's box: 2 is sent by the owner
    std::optional<qint64> read; // 0 is unread
    qint64 threadId = 0;
    std::optional<qint64> subId;
    std::optional<qint64> event;
    std::optional<QList<SMSAttachment>> attachments;

    friend bool operator==(const SMSMessage&, const SMSMessage&) = default;

    static std::optional<SMSMessage> decode(const QJsonValue& value);
    QJsonObject toJson() const;
};

// The body of "kdeconnect.sms.messages". A message that cannot be read is
// dropped and the others stay, in the phone's order.
struct SMSMessagesBody {
    static constexpr QStringView packetType = u"kdeconnect.sms.messages";

    QList<SMSMessage> messages;
    std::optional<qint64> version;

    friend bool operator==(const SMSMessagesBody&, const SMSMessagesBody&) = default;

    static std::optional<SMSMessagesBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
