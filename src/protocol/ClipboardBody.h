#pragma once

#include "protocol/NetworkPacket.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

class Clock;

// The body of "kdeconnect.clipboard" (a live change, both ways) and of
// "kdeconnect.clipboard.connect" (the phone's clipboard as the link came up).
struct ClipboardBody {
    static constexpr QStringView packetType = u"kdeconnect.clipboard";
    static constexpr QStringView connectPacketType = u"kdeconnect.clipboard.connect";

    QString content;
    std::optional<qint64> timestamp; // milliseconds since 1970, when the phone's clipboard took it

    friend bool operator==(const ClipboardBody&, const ClipboardBody&) = default;

    static std::optional<ClipboardBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;

    // Our clipboard text for the phone; nothing for an empty text.
    static std::optional<NetworkPacket> textPacket(const Clock& clock, const QString& text);
};

} // namespace nimbrel
