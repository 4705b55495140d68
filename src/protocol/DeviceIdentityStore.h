#pragma once

#include "protocol/TlsIdentity.h"

#include <QDateTime>
#include <QMutex>
#include <QString>

#include <optional>
#include <variant>

namespace nimbrel {

class PrivateKeyStore;

// Loads this computer's TLS identity once, or mints one when nothing is
// stored. A key store that is locked or not answering fails the call and
// changes nothing, so a late keyring never unpairs the phone.
class DeviceIdentityStore {
public:
    enum class StoreError {
        keyCreationFailed,         // the key could not be exported
        keychainAdd,               // the key store refused the new key
        certificateCreationFailed, // minting failed
        identityUnavailable,       // the certificate could not be written, or does not pair with the key
        keychainUnavailable,       // the key store is locked or not answering: try again later
    };
    using Result = std::variant<TlsIdentity, StoreError>;

    DeviceIdentityStore(PrivateKeyStore& keys, QString certificatePath, QString label);

    // $XDG_DATA_HOME/Nimbrel/pairing-certificate.der
    static QString defaultCertificatePath();
    // "Nimbrel Pairing Key (<application id>)".
    static QString keychainLabel(const std::optional<QString>& applicationId);

    // Thread-safe; after the first success the identity comes from memory.
    Result loadOrCreate(const QString& deviceId, const QDateTime& now);

private:
    Result load(const QString& deviceId, const QDateTime& now);
    Result mint(const QString& deviceId, const QDateTime& now);

    PrivateKeyStore& keys_;
    QString certificatePath_;
    QString label_;
    QMutex mutex_;
    std::optional<std::pair<QString, TlsIdentity>> loaded_;
};

} // namespace nimbrel
