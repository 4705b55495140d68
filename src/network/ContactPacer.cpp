#include "network/ContactPacer.h"

#include "base/Clock.h"

#include <algorithm>

namespace nimbrel {

namespace {
// Two address blocks overlap when they agree on the bits of the shorter prefix.
bool overlap(const QHostAddress& a, int aPrefix, const QHostAddress& b, int bPrefix)
{
    return a.isInSubnet(b, std::min(aPrefix, bPrefix));
}
} // namespace

std::chrono::nanoseconds ContactPacer::reserveDial(const QHostAddress& phone)
{
    return reserve(phone, 32, false);
}

std::chrono::nanoseconds ContactPacer::reserveBroadcast(const QHostAddress& subnetAddress, int prefixLength)
{
    return reserve(subnetAddress, prefixLength, true);
}

void ContactPacer::withdrawPendingBroadcasts()
{
    const std::chrono::nanoseconds now = clock_.sinceBoot();
    contacts_.removeIf([&](const Contact& c) { return c.broadcast && c.at > now; });
}

std::chrono::nanoseconds ContactPacer::reserve(const QHostAddress& address, int prefixLength, bool broadcast)
{
    const std::chrono::nanoseconds now = clock_.sinceBoot();
    contacts_.removeIf([&](const Contact& c) { return c.at + spacing <= now; });
    std::chrono::nanoseconds slot = now;
    for (const Contact& contact : contacts_) {
        if (overlap(address, prefixLength, contact.address, contact.prefixLength))
            slot = std::max(slot, contact.at + std::chrono::nanoseconds(spacing));
    }
    contacts_.append(Contact {address, prefixLength, slot, broadcast});
    return slot - now;
}

} // namespace nimbrel
