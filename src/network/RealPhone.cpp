/*
 * Builds the whole network side of a phone: key storage, identities, discovery and the transport
 * that uses them. The constructor creates everything on the calling thread and then hands
 * discovery, finder and transport to the given one.
 */
#include "network/RealPhone.h"

#include "network/DiscoveryFinder.h"
#include "network/KDEConnectTransport.h"
#include "platform/linux/AvahiServiceDiscovery.h"
#include "platform/linux/ComputerName.h"
#include "platform/linux/KeyFileStore.h"
#include "platform/linux/RememberedKeyStore.h"
#include "platform/linux/SecretServiceKeyStore.h"
#include "protocol/DeviceIdentityStore.h"

#include <QDir>

namespace nimbrel {

// Members are built from top to bottom and later ones are given earlier ones: keys takes
// secretService and keyFile, discovery takes avahi, finder takes discovery. Keep that order, which
// also destroys the users before what they use.
struct RealPhone::Parts {
    Parts(Clock& clock, Settings& settings, const AppFolders& folders, const LocalIdentity& identity)
        : keyFile(QDir(folders.data).filePath(QStringLiteral("keys")))
        , keys(settings, secretService, keyFile, [] { return SecretServiceKeyStore::isRunning(); })
        , identities(keys, DeviceIdentityStore::defaultCertificatePath(),
                     DeviceIdentityStore::keychainLabel(QStringLiteral("com.tolvane.Nimbrel")))
        , discovery(identity, clock, avahi, [] { return readDiscoveryNetwork(false); })
        , finder(discovery)
    {
    }

    SecretServiceKeyStore secretService;
    KeyFileStore keyFile;
    RememberedKeyStore keys;
    DeviceIdentityStore identities;
    AvahiServiceDiscovery avahi;
    PhoneDiscovery discovery;
    DiscoveryFinder finder;
};

RealPhone::RealPhone(Clock& clock, Settings& settings, const AppFolders& folders, QThread& thread)
{
    const LocalIdentity identity = LocalIdentity::loadOrCreate(settings, computerName());
    parts_ = std::make_unique<Parts>(clock, settings, folders, identity);
    transport_ = std::make_unique<KDEConnectTransport>(
        TransportServices {identity, clock, settings, parts_->identities, parts_->finder, folders});
    // The move comes last, once construction is over; a QObject can only be pushed away from the
    // thread it lives on.
    parts_->discovery.moveToThread(&thread);
    parts_->finder.moveToThread(&thread);
    transport_->moveToThread(&thread);
}

// Defined here because the unique_ptrs need the complete types, which the header only declares.
RealPhone::~RealPhone() = default;

DeviceTransport& RealPhone::transport()
{
    return *transport_;
}

} // namespace nimbrel
