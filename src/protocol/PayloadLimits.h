#pragma once

#include <QtGlobal>

namespace nimbrel {

// The ports a payload or SFTP server may use, both ends included.
struct PortRange {
    quint16 first = 1739;
    quint16 last = 1764;
    constexpr bool contains(qint64 port) const { return port >= first && port <= last; }
};

// The phone offers payloads and its SFTP server only on these ports; any other is refused, never narrowed.
inline constexpr PortRange payloadPorts {};

// The largest payload taken from the phone.
inline constexpr qint64 maximumPayloadBytes = qint64(8) * 1024 * 1024 * 1024;

} // namespace nimbrel
