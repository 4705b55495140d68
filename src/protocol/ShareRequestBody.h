#pragma once

#include "protocol/NetworkPacket.h"

#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

class Clock;

// The body of "kdeconnect.share.request", both ways: a file (its bytes are the
// packet's payload), a text or a link.
struct ShareRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.share.request";

    std::optional<QString> filename;
    std::optional<QString> text;
    std::optional<QString> url;
    std::optional<qint64> lastModified; // as the phone sends it
    std::optional<qint64> numberOfFiles;
    std::optional<qint64> totalPayloadSize;

    friend bool operator==(const ShareRequestBody&, const ShareRequestBody&) = default;

    static std::optional<ShareRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;

    static NetworkPacket linkPacket(const Clock& clock, const QString& url);
    static NetworkPacket textPacket(const Clock& clock, const QString& text);
    // Announces a file that our upload link offers on `port`.
    static NetworkPacket fileOfferPacket(const Clock& clock, const QString& fileName, qint64 byteSize, qint64 port);
};

} // namespace nimbrel
