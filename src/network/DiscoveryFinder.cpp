#include "network/DiscoveryFinder.h"

#include <linux/rtnetlink.h>

namespace nimbrel {

DiscoveryFinder::DiscoveryFinder(PhoneDiscovery& discovery, QObject* parent)
    : PhoneFinder(parent)
    , discovery_(discovery)
    , network_(RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE, this)
{
    QObject::connect(&discovery, &PhoneDiscovery::discovered, this, &PhoneFinder::discovered);
    QObject::connect(&discovery, &PhoneDiscovery::failed, this, &PhoneFinder::failed);
    QObject::connect(&network_, &NetlinkChanges::changed, this, &PhoneFinder::networkChanged);
}

void DiscoveryFinder::start()
{
    // Here, on the transport's thread, where the watch lives. Links count
    // too: a carrier that comes back moves no address or route.
    network_.start();
    discovery_.start();
}

} // namespace nimbrel
