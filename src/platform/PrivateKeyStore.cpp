#include "platform/PrivateKeyStore.h"

#include <QCryptographicHash>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace nimbrel::private_key {

QByteArray sec1Der(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_PrivateKey(key, &bytes);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_clear_free(bytes, size_t(length));
    return der;
}

std::shared_ptr<EVP_PKEY> fromSec1Der(const QByteArray& der)
{
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    EVP_PKEY* key = d2i_PrivateKey(EVP_PKEY_EC, nullptr, &cursor, der.size());
    if (!key)
        return nullptr;
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

QByteArray publicKeyDer(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_PUBKEY(key, &bytes);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
    return der;
}

QString fingerprint(const QByteArray& publicKeyDer)
{
    return QString::fromLatin1(QCryptographicHash::hash(publicKeyDer, QCryptographicHash::Sha256).toHex());
}

} // namespace nimbrel::private_key
