#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <openssl/types.h>

namespace nimbrel {

// Where this computer's private key lives, outside the certificate file.
// "Unavailable" (locked, not running, failing) is never "absent": only a
// definite absence may lead to a new identity.
class PrivateKeyStore {
public:
    enum class Found { key, absent, unavailable };
    struct Lookup {
        Found status = Found::absent;
        std::shared_ptr<EVP_PKEY> key;
    };
    enum class Saved { saved, failed, unavailable };

    virtual ~PrivateKeyStore() = default;

    // The key stored under `label` whose public half is `publicKey`
    // (SubjectPublicKeyInfo DER).
    virtual Lookup find(const QString& label, const QByteArray& publicKey) = 0;
    virtual Saved save(const QString& label, EVP_PKEY* key) = 0;
    virtual void removeAll(const QString& label) = 0;
};

namespace private_key {
// The SEC1 ECPrivateKey form (with curve and public key) that stores keep.
QByteArray sec1Der(EVP_PKEY* key);
std::shared_ptr<EVP_PKEY> fromSec1Der(const QByteArray& der);
QByteArray publicKeyDer(EVP_PKEY* key);
// A short stable name for a public key: hex SHA-256 of its DER.
QString fingerprint(const QByteArray& publicKeyDer);
} // namespace private_key

} // namespace nimbrel
