#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.telephony". Every field is read leniently, so only a
// body that is not an object fails.
struct TelephonyBody {
    static constexpr QStringView packetType = u"kdeconnect.telephony";

    std::optional<QString> event; // "ringing", "talking", "missedCall"...
    std::optional<QString> phoneNumber;
    std::optional<QString> contactName;
    std::optional<QString> phoneThumbnail; // base64, possibly with line breaks
    std::optional<bool> isCancel;          // the phone writes it as the text "true"

    friend bool operator==(const TelephonyBody&, const TelephonyBody&) = default;

    static std::optional<TelephonyBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
