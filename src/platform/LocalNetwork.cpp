/*
 * Picks the interface address a phone most likely shares and words its network for a person to
 * compare.
 */
#include "platform/LocalNetwork.h"

#include <algorithm>

namespace nimbrel {

namespace {
QString octet(quint32 address, int index)
{
    return QString::number((address >> (24 - 8 * index)) & 0xffu);
}
} // namespace

QString LocalNetwork::text() const
{
    const int length = std::clamp(prefixLength, 0, 32);
    if (length == 8 || length == 16 || length == 24) {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts.append(i < length / 8 ? octet(address, i) : QStringLiteral("x"));
        return parts.join(u'.');
    }
    const quint32 mask = length == 0 ? 0 : ~quint32(0) << (32 - length);
    const quint32 network = address & mask;
    return QStringLiteral("%1.%2.%3.%4/%5")
        .arg(octet(network, 0), octet(network, 1), octet(network, 2), octet(network, 3), QString::number(length));
}

std::optional<LocalNetwork> localNetworkOf(const QList<InterfaceAddress>& table)
{
    const auto usable = [](const InterfaceAddress& entry) {
        return entry.up && entry.running && entry.broadcast && !entry.loopback;
    };
    const auto pick = [&](auto&& wanted) -> std::optional<LocalNetwork> {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const InterfaceAddress& entry) { return usable(entry) && wanted(entry); });
        if (found == table.end())
            return std::nullopt;
        return LocalNetwork {found->address, found->prefixLength};
    };
    // Table order decides between several matches in either pass.
    if (auto routed = pick([](const InterfaceAddress& entry) { return entry.carriesDefaultRoute; }))
        return routed;
    return pick([](const InterfaceAddress& entry) { return entry.backedByDevice; });
}

} // namespace nimbrel
