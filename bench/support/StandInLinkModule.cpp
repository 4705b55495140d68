// The stand-in link module's only entry point.
#include "network/FakePhoneFinder.h"
#include "network/KDEConnectTransport.h"
#include "protocol/DeviceIdentityStore.h"
#include "protocol/IdentityBody.h"
#include "support/MemoryKeyStore.h"
#include "support/StandInLink.h"

#include <QDir>
#include <QJsonDocument>
#include <QThread>

namespace {

using namespace nimbrel;

// A network phone whose finder is given its one endpoint in advance, so the phone's address is
// known from the start.
class StandInLink final : public NetworkPhone {
public:
    StandInLink(Clock& clock, Settings& settings, const AppFolders& folders, PhoneEndpoint phone, QThread* thread)
        : identities(keys, QDir(folders.data).filePath(QStringLiteral("pairing-certificate.der")),
                     QStringLiteral("Nimbrel Pairing Key (bench)"))
        , finder(clock)
    {
        finder.endpoints[phone.identity.deviceId].append(std::move(phone));
        transport_ = std::make_unique<KDEConnectTransport>(TransportServices {
            LocalIdentity {QStringLiteral("fedcba9876543210fedcba9876543210"), QStringLiteral("Bench computer")},
            clock, settings, identities, finder, folders});
        // Qt lets an object be moved only from the thread it lives on, so the constructing thread
        // does this once both are built.
        if (thread) {
            finder.moveToThread(thread);
            transport_->moveToThread(thread);
        }
    }
    DeviceTransport& transport() override { return *transport_; }

private:
    // The order matters: identities uses keys, and the transport uses identities and finder.
    // Destruction runs backwards, so the transport goes first.
    testing::MemoryKeyStore keys;
    DeviceIdentityStore identities;
    testing::FakePhoneFinder finder;
    std::unique_ptr<KDEConnectTransport> transport_;
};

} // namespace

// C linkage keeps the name unmangled, so that dlsym() finds it. The caller owns the object
// returned.
extern "C" __attribute__((visibility("default"))) NetworkPhone*
nimbrel_bench_make_stand_in_link(Clock& clock, Settings& settings, const AppFolders& folders,
                                 const QByteArray& phoneIdentity, quint16 port, QThread* thread)
{
    // Bytes that are not a JSON object reach decode() as an empty object.
    const std::optional<IdentityBody> identity = IdentityBody::decode(QJsonDocument::fromJson(phoneIdentity).object());
    if (!identity)
        return nullptr;
    return new StandInLink(clock, settings, folders, PhoneEndpoint {QStringLiteral("127.0.0.1"), port, *identity},
                           thread);
}

// dlsym() gives an untyped pointer, so this holds the entry to the signature its caller casts to.
static_assert(std::is_same_v<decltype(&nimbrel_bench_make_stand_in_link), nimbrel::bench::MakeStandInLink>);
