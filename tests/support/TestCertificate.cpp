/*
 * Builds a self-signed X.509 certificate with a fresh key in memory and returns its DER bytes
 * together with that key. A failure to create or sign it throws.
 */
#include "support/TestCertificate.h"

#include <openssl/ec.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace nimbrel::testing {

TestCertificate mintCertificate(const QString& commonName, TestKeyKind kind)
{
    std::shared_ptr<EVP_PKEY> key(kind == TestKeyKind::p256 ? EVP_EC_gen("P-256") : EVP_RSA_gen(2048), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate)
        throw std::runtime_error("no test certificate");
    X509* x509 = certificate.get();
    X509_set_version(x509, X509_VERSION_3);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), -365L * 24 * 3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3650L * 24 * 3600);
    // This points into the certificate, which keeps ownership, so the entries below change its
    // subject directly.
    X509_NAME* name = X509_get_subject_name(x509);
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "OU", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("KDE Connect"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("KDE"), -1, -1, 0);
    // Copies the name, so it has to follow the last entry for issuer and subject to match.
    X509_set_issuer_name(x509, name);
    X509_set_pubkey(x509, key.get());
    // The signature covers every field set above, so nothing may change after it.
    if (X509_sign(x509, key.get(), EVP_sha512()) <= 0)
        throw std::runtime_error("test certificate not signed");

    // The first call only measures the encoding; the second fills the buffer and advances its
    // pointer, hence the separate variable.
    TestCertificate result {QByteArray(i2d_X509(x509, nullptr), Qt::Uninitialized), key};
    auto* out = reinterpret_cast<unsigned char*>(result.der.data());
    i2d_X509(x509, &out);
    return result;
}

} // namespace nimbrel::testing
