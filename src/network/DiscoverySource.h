#pragma once

#include <QHostAddress>
#include <QList>

namespace nimbrel {

// The one rule for where a discovered phone may be, over UDP and mDNS alike:
// a private (10/8, 172.16/12, 192.168/16), link-local (169.254/16, fe80::/10),
// shared (100.64/10) or unique-local (fc00::/7) address that is none of our
// own. Loopback only when asked for, as tests do.
bool isAdmissibleSource(const QHostAddress& address, const QList<QHostAddress>& ownAddresses, bool allowLoopback);

} // namespace nimbrel
