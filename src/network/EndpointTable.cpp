/*
 * Keeps a bounded memory of where phones were seen and picks the address to dial. The map and the
 * order list hold the same ids, and both have to change together. Sightings add or refresh
 * addresses, a refusal makes dialling skip one, and clearing refusals brings it back.
 */
#include "network/EndpointTable.h"

#include <algorithm>

namespace nimbrel {

void EndpointTable::upsert(const QString& deviceId, const PhoneEndpoint& endpoint)
{
    order_.removeOne(deviceId);
    order_.append(deviceId);
    QList<Sighting>& sightings = phones_[deviceId];
    bool refused = false;
    const auto same = std::find_if(sightings.begin(), sightings.end(),
                                   [&](const Sighting& s) { return s.endpoint.address == endpoint.address; });
    // The match is on the address alone, so a sighting with a new port replaces the old entry but
    // keeps its refusal.
    if (same != sightings.end()) {
        refused = same->refused;
        sightings.erase(same);
    }
    sightings.prepend(Sighting {endpoint, refused});
    if (sightings.size() > maximumAddressesPerPhone) {
        // A refused address is only remembered so as to skip it: it goes first.
        const auto oldestRefused
            = std::find_if(sightings.rbegin(), sightings.rend(), [](const Sighting& s) { return s.refused; });
        // Searching from the back finds the oldest refused entry. With E, D refused, C, B refused,
        // A, newest first, B goes and A stays. The new entry is not at risk: the list grows just
        // for an unknown address, which starts out not refused.
        if (oldestRefused != sightings.rend())
            sightings.erase(std::next(oldestRefused).base());
        else
            sightings.removeLast();
    }
    if (order_.size() > maximumPhones)
        phones_.remove(order_.takeFirst());
}

std::optional<PhoneEndpoint> EndpointTable::dialTarget(const QString& deviceId) const
{
    for (const Sighting& sighting : phones_.value(deviceId)) {
        if (!sighting.refused)
            return sighting.endpoint;
    }
    return std::nullopt;
}

QList<PhoneEndpoint> EndpointTable::endpoints(const QString& deviceId) const
{
    QList<PhoneEndpoint> all;
    for (const Sighting& sighting : phones_.value(deviceId))
        all.append(sighting.endpoint);
    return all;
}

void EndpointTable::markRefused(const QString& deviceId, const QString& address)
{
    // Looked up with find, since operator[] would add a phone that the order list does not know.
    const auto found = phones_.find(deviceId);
    if (found == phones_.end())
        return;
    for (Sighting& sighting : *found) {
        if (sighting.endpoint.address == address)
            sighting.refused = true;
    }
}

void EndpointTable::clearRefusals(const QString& deviceId)
{
    const auto found = phones_.find(deviceId);
    if (found == phones_.end())
        return;
    for (Sighting& sighting : *found)
        sighting.refused = false;
}

} // namespace nimbrel
