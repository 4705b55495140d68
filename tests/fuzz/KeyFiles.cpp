// This computer's identity as its files hold it: the private key file (kept
// where the session has no Secret Service) or the certificate file replaced
// by the input, the first byte choosing. Whatever they hold, the identity
// loaded is whole, its key pairs with its certificate, and it loads again.
#include "FuzzSupport.h"

#include "platform/PrivateKeyStore.h"
#include "platform/linux/KeyFileStore.h"
#include "protocol/DeviceCertificate.h"
#include "protocol/DeviceIdentityStore.h"
#include "protocol/OpenSslHandles.h"

#include <QFile>

#include <openssl/x509.h>

using namespace nimbrel;

namespace {

const QString device = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString label = QStringLiteral("Nimbrel Pairing Key (fuzz)");
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'777'000'000, Qt::UTC);

struct IdentityFiles {
    QString keys = fuzz::scratchFolder().path() + QStringLiteral("/keys");
    QString certificate = fuzz::scratchFolder().path() + QStringLiteral("/pairing-certificate.der");

    QString keyFile() const
    {
        const QStringList names = QDir(keys).entryList({QStringLiteral("*.key")}, QDir::Files);
        fuzz::require(names.size() == 1);
        return keys + u'/' + names.front();
    }
};

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    fuzz::require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

TlsIdentity load(KeyFileStore& store, const QString& certificate)
{
    DeviceIdentityStore identities(store, certificate, label);
    const DeviceIdentityStore::Result result = identities.loadOrCreate(device, now);
    fuzz::require(std::holds_alternative<TlsIdentity>(result));
    return std::get<TlsIdentity>(result);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static IdentityFiles files;
    KeyFileStore store(files.keys);
    (void)load(store, files.certificate);
    const QByteArray content = fuzz::bytes(data + 1, size - 1);
    write(data[0] % 2 ? files.certificate : files.keyFile(), content);

    const TlsIdentity identity = load(store, files.certificate);
    const ossl::Owned<X509> certificate = ossl::certificateFromDer(identity.certificateDer);
    fuzz::require(certificate && DeviceCertificate::commonName(identity.certificateDer) == device);
    fuzz::require(X509_check_private_key(certificate.get(), identity.privateKey.get()) == 1);
    const TlsIdentity again = load(store, files.certificate);
    fuzz::require(again.certificateDer == identity.certificateDer);

    if (const auto key = private_key::fromSec1Der(content))
        fuzz::require(private_key::publicKeyDer(private_key::fromSec1Der(private_key::sec1Der(key.get())).get())
                      == private_key::publicKeyDer(key.get()));
    return 0;
}
