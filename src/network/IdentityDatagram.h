#pragma once

#include "protocol/IdentityBody.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace nimbrel {

class Clock;
struct LocalIdentity;

// The identity line a peer may send is bounded as the phone bounds it.
inline constexpr qsizetype maximumIdentityBytes = 512 * 1024;

// The datagram that announces this computer on UDP: its identity packet,
// stamped now, with its newline.
QByteArray identityDatagram(const LocalIdentity& identity, const Clock& clock);

// The identity a datagram carries: one "kdeconnect.identity" packet, trailing
// newlines allowed, at most maximumIdentityBytes; nothing for anything else.
std::optional<IdentityBody> decodeIdentityDatagram(QByteArrayView datagram);

} // namespace nimbrel
