#pragma once

#include <QByteArray>
#include <memory>
#include <openssl/evp.h>
#include <openssl/x509.h>

// Owning handles for OpenSSL objects, so that every early return frees them.
namespace nimbrel::ossl {

struct Free {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_NAME* p) const { X509_NAME_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
};

template <typename T>
using Owned = std::unique_ptr<T, Free>;

inline std::shared_ptr<EVP_PKEY> share(Owned<EVP_PKEY> key)
{
    return std::shared_ptr<EVP_PKEY>(key.release(), EVP_PKEY_free);
}

// The DER form of a certificate, or empty when it cannot be encoded.
QByteArray certificateDer(X509* certificate);
// A certificate from DER, or null when the bytes are not exactly one certificate.
Owned<X509> certificateFromDer(const QByteArray& der);

} // namespace nimbrel::ossl
