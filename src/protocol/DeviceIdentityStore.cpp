/*
 * Hands out this computer's TLS identity, a certificate with its private key, and makes a new pair
 * when the stored halves are missing or do not belong together. loadOrCreate() answers from memory
 * or runs load(), which reads the certificate file and looks up its key; load() turns to mint()
 * when either half is absent or wrong. Both helpers rely on the mutex that loadOrCreate() holds.
 * Failures are returned but not remembered, so a later call starts again from the file.
 */
#include "protocol/DeviceIdentityStore.h"

#include "base/Files.h"
#include "platform/PrivateKeyStore.h"
#include "protocol/DeviceCertificate.h"
#include "protocol/OpenSslHandles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <openssl/x509.h>

namespace nimbrel {

DeviceIdentityStore::DeviceIdentityStore(PrivateKeyStore& keys, QString certificatePath, QString label)
    : keys_(keys)
    , certificatePath_(std::move(certificatePath))
    , label_(std::move(label))
{
}

QString DeviceIdentityStore::defaultCertificatePath()
{
    return files::defaultDataFolder() + QStringLiteral("/pairing-certificate.der");
}

QString DeviceIdentityStore::keychainLabel(const std::optional<QString>& applicationId)
{
    const QString id = applicationId && !applicationId->isEmpty() ? *applicationId : QStringLiteral("com.tolvane.nimbrel");
    return QStringLiteral("Nimbrel Pairing Key (") + id + u')';
}

DeviceIdentityStore::Result DeviceIdentityStore::loadOrCreate(const QString& deviceId, const QDateTime& now)
{
    // Held through load() and mint() too, so two threads asking at once cannot each mint a pair
    // and overwrite the other's.
    QMutexLocker lock(&mutex_);
    // The memory holds one device id; asking for another goes back to the file, and a success
    // replaces the entry.
    if (loaded_ && loaded_->first == deviceId)
        return loaded_->second;
    Result result = load(deviceId, now);
    if (const auto* identity = std::get_if<TlsIdentity>(&result))
        loaded_ = std::make_pair(deviceId, *identity);
    return result;
}

DeviceIdentityStore::Result DeviceIdentityStore::load(const QString& deviceId, const QDateTime& now)
{
    QFile file(certificatePath_);
    if (!file.exists())
        return mint(deviceId, now);
    if (!file.open(QIODevice::ReadOnly))
        return StoreError::identityUnavailable; // there, but not readable now: never replace it
    const QByteArray der = file.readAll();
    const ossl::Owned<X509> certificate = ossl::certificateFromDer(der);
    // Unreadable bytes and a certificate issued for another device id are treated like a missing
    // file.
    if (!certificate || DeviceCertificate::commonName(der) != deviceId)
        return mint(deviceId, now);

    ossl::Owned<EVP_PKEY> publicKey(X509_get_pubkey(certificate.get()));
    const PrivateKeyStore::Lookup found = keys_.find(label_, private_key::publicKeyDer(publicKey.get()));
    switch (found.status) {
    case PrivateKeyStore::Found::unavailable:
        return StoreError::keychainUnavailable;
    case PrivateKeyStore::Found::absent:
        return mint(deviceId, now);
    case PrivateKeyStore::Found::key:
        break;
    }
    // OpenSSL returns 1 only when the two halves match; a mismatched pair could not complete a
    // handshake.
    if (X509_check_private_key(certificate.get(), found.key.get()) != 1)
        return mint(deviceId, now);
    return TlsIdentity {der, found.key};
}

DeviceIdentityStore::Result DeviceIdentityStore::mint(const QString& deviceId, const QDateTime& now)
{
    std::optional<DeviceCertificate::Minted> minted = DeviceCertificate::mint(deviceId, now);
    if (!minted)
        return StoreError::certificateCreationFailed;

    // Earlier keys under this label go first, so the label does not gather keys whose certificates
    // are gone.
    keys_.removeAll(label_);
    switch (keys_.save(label_, minted->privateKey.get())) {
    case PrivateKeyStore::Saved::saved:
        break;
    case PrivateKeyStore::Saved::failed:
        return StoreError::keychainAdd;
    case PrivateKeyStore::Saved::unavailable:
        return StoreError::keychainUnavailable;
    }
    if (!files::ensurePrivateFolder(QFileInfo(certificatePath_).path())
        || !files::writeAtomically(certificatePath_, minted->certificateDER)) {
        // Without its certificate the new key is of no use, so it is taken out again.
        keys_.removeAll(label_);
        return StoreError::identityUnavailable;
    }
    return TlsIdentity {minted->certificateDER, minted->privateKey};
}

} // namespace nimbrel
