#include "app/PhoneLine.h"

#include "model/TransportPreference.h"
#include "platform/linux/AvahiServiceDiscovery.h"
#include "platform/linux/ComputerName.h"
#include "platform/linux/KeyFileStore.h"
#include "platform/linux/RememberedKeyStore.h"
#include "platform/linux/SecretServiceKeyStore.h"
#include "protocol/DeviceIdentityStore.h"
#include "transport/DemoTransport.h"
#include "transport/DiscoveryFinder.h"
#include "transport/KDEConnectTransport.h"

#include <QCoreApplication>
#include <QDir>

namespace nimbrel {

struct PhoneLine::RealPhoneParts {
    RealPhoneParts(Clock& clock, Settings& settings, const AppFolders& folders, const LocalIdentity& identity)
        : keyFile(QDir(folders.data).filePath(QStringLiteral("keys")))
        , keys(settings, secretService, keyFile, [] { return SecretServiceKeyStore::isRunning(); })
        , identities(keys, DeviceIdentityStore::defaultCertificatePath(),
                     DeviceIdentityStore::keychainLabel(QStringLiteral("com.tolvane.Nimbrel")))
        , discovery(identity, clock, avahi, [] { return readLocalNetwork(false); })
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

PhoneLine::PhoneLine(Clock& clock, Settings& settings, AppFolders folders)
    : isDemo_(prefersDemoTransport(settings))
{
    thread_.setObjectName(QStringLiteral("transport"));
    if (isDemo_) {
        transport_ = std::make_unique<DemoTransport>(clock, demoResponseDelay, folders.cache);
    } else {
        const LocalIdentity identity = LocalIdentity::loadOrCreate(settings, computerName());
        real_ = std::make_unique<RealPhoneParts>(clock, settings, folders, identity);
        transport_ = std::make_unique<KDEConnectTransport>(
            TransportServices {identity, clock, settings, real_->identities, real_->finder, folders});
        real_->discovery.moveToThread(&thread_);
        real_->finder.moveToThread(&thread_);
    }
    transport_->moveToThread(&thread_);
    thread_.start();
}

PhoneLine::~PhoneLine()
{
    // Everything that lives on the thread is destroyed there, then the thread ends.
    QMetaObject::invokeMethod(
        transport_.get(),
        [this] {
            transport_.reset();
            real_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

} // namespace nimbrel
