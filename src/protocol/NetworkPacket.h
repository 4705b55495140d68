#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace nimbrel {

class Clock;

// Where an announced payload can be fetched: the announcing side's TCP port.
struct PayloadTransferInfo {
    qint64 port = 0;
    friend bool operator==(const PayloadTransferInfo&, const PayloadTransferInfo&) = default;
};

// One protocol packet. The body stays a JSON object here; each body record
// reads and writes its own keys.
struct NetworkPacket {
    qint64 id = 0; // build time in whole milliseconds since 1970; not unique
    QString type;
    QJsonObject body;
    std::optional<qint64> payloadSize;
    std::optional<PayloadTransferInfo> payloadTransferInfo;

    friend bool operator==(const NetworkPacket&, const NetworkPacket&) = default;

    // A packet stamped with the clock's current time.
    static NetworkPacket make(const Clock& clock, QString type, QJsonObject body = {});

    // Compact UTF-8 JSON, "/" unescaped, absent fields left out, then one newline.
    QByteArray wireData() const;

    // One frame (a packet without its newline), parsed once. Nothing when the
    // frame is not a JSON object or breaks the envelope's field rules.
    static std::optional<NetworkPacket> decode(const QByteArray& frame);
};

} // namespace nimbrel
