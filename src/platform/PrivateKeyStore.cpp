/*
 * Converts EC keys to and from DER and names public keys by hash; failed encoding gives an empty
 * array, failed decoding null.
 */
#include "platform/PrivateKeyStore.h"

#include "platform/OpenSslDer.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace nimbrel::private_key {

QByteArray sec1Der(EVP_PKEY* key)
{
    return derOf(key, i2d_PrivateKey);
}

std::shared_ptr<EVP_PKEY> fromSec1Der(const QByteArray& der)
{
    // d2i_PrivateKey moves the pointer it is given past the bytes it read, so it gets its own.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    EVP_PKEY* key = d2i_PrivateKey(EVP_PKEY_EC, nullptr, &cursor, der.size());
    if (!key)
        return nullptr;
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

QByteArray publicKeyDer(EVP_PKEY* key)
{
    return derOf(key, i2d_PUBKEY);
}

QString fingerprint(const QByteArray& publicKeyDer)
{
    return QString::fromLatin1(QCryptographicHash::hash(publicKeyDer, QCryptographicHash::Sha256).toHex());
}

} // namespace nimbrel::private_key
