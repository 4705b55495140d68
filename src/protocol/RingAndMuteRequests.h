#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.telephony.request_mute": silence the ringer.
struct TelephonyMuteRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.telephony.request_mute";

    QString action = QStringLiteral("mute");

    friend bool operator==(const TelephonyMuteRequestBody&, const TelephonyMuteRequestBody&) = default;

    static std::optional<TelephonyMuteRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

// The body of "kdeconnect.findmyphone.request": ring the phone. It has no
// fields; any object reads as it.
struct FindMyPhoneRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.findmyphone.request";

    friend bool operator==(const FindMyPhoneRequestBody&, const FindMyPhoneRequestBody&) = default;

    static std::optional<FindMyPhoneRequestBody> decode(const QJsonObject&) { return FindMyPhoneRequestBody {}; }
    QJsonObject toJson() const { return {}; }
};

} // namespace nimbrel
