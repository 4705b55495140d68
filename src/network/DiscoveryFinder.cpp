#include "network/DiscoveryFinder.h"

namespace nimbrel {

DiscoveryFinder::DiscoveryFinder(PhoneDiscovery& discovery, QObject* parent)
    : PhoneFinder(parent)
    , discovery_(discovery)
{
    QObject::connect(&discovery, &PhoneDiscovery::discovered, this, &PhoneFinder::discovered);
    QObject::connect(&discovery, &PhoneDiscovery::failed, this, &PhoneFinder::failed);
}

} // namespace nimbrel
