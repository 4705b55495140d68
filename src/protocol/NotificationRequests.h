#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// What this computer asks of the phone's notifications. The list request and
// the dismiss share one packet type and differ by their key.

struct NotificationRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.notification.request";

    bool request = true; // send every current notification

    friend bool operator==(const NotificationRequestBody&, const NotificationRequestBody&) = default;
    static std::optional<NotificationRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

struct NotificationDismissBody {
    static constexpr QStringView packetType = u"kdeconnect.notification.request";

    QString cancel; // the notification's id

    friend bool operator==(const NotificationDismissBody&, const NotificationDismissBody&) = default;
    static std::optional<NotificationDismissBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

struct NotificationReplyBody {
    static constexpr QStringView packetType = u"kdeconnect.notification.reply";

    QString requestReplyId; // the one last received for the notification
    QString message;        // sent as typed

    friend bool operator==(const NotificationReplyBody&, const NotificationReplyBody&) = default;
    static std::optional<NotificationReplyBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

struct NotificationActionBody {
    static constexpr QStringView packetType = u"kdeconnect.notification.action";

    QString key;    // the notification's id
    QString action; // one of its action labels

    friend bool operator==(const NotificationActionBody&, const NotificationActionBody&) = default;
    static std::optional<NotificationActionBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
