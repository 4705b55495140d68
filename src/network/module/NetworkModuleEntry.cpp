// The network module's only entry points (every other symbol stays inside it).
#include "network/NetworkUpdateFeed.h"
#include "network/RealPhone.h"

#define NIMBREL_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

NIMBREL_MODULE_ENTRY nimbrel::NetworkPhone* nimbrel_make_network_phone(nimbrel::Clock& clock, nimbrel::Settings& settings,
                                                                      const nimbrel::AppFolders& folders, QThread& thread)
{
    return new nimbrel::RealPhone(clock, settings, folders, thread);
}

NIMBREL_MODULE_ENTRY nimbrel::UpdateFeedSource* nimbrel_make_update_feed_source()
{
    return new nimbrel::NetworkUpdateFeed;
}

// The names the program looks for, and the types it calls them by.
static_assert(std::is_same_v<decltype(&nimbrel_make_network_phone), nimbrel::MakeNetworkPhone>);
static_assert(std::is_same_v<decltype(&nimbrel_make_update_feed_source), nimbrel::MakeUpdateFeedSource>);
