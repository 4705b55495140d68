#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.notification": one notification of the phone, or its
// withdrawal. Only an unusable id fails; every other field degrades to absent.
struct NotificationBody {
    static constexpr QStringView packetType = u"kdeconnect.notification";

    QString id; // reused across updates of one notification
    std::optional<bool> isCancel;
    std::optional<QString> appName;
    std::optional<QString> title;
    std::optional<QString> text;
    std::optional<QString> ticker;
    std::optional<QString> time; // milliseconds since 1970 as decimal digits
    std::optional<bool> isClearable;
    std::optional<bool> silent;
    std::optional<QString> requestReplyId; // works once; every copy brings a new one
    std::optional<QStringList> actions;    // button labels, in the phone's order
    std::optional<QString> payloadHash;    // names the icon that travels as payload

    friend bool operator==(const NotificationBody&, const NotificationBody&) = default;

    static std::optional<NotificationBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
