#include "protocol/DeviceCertificate.h"

#include "protocol/OpenSslHandles.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/rand.h>

#include <cmath>

namespace nimbrel::DeviceCertificate {

namespace {

constexpr qint64 notBeforeOffsetSeconds = 31'536'000;  // 365 days
constexpr qint64 notAfterOffsetSeconds = 315'360'000;  // 3,650 days

// Whole seconds since 1970, halves rounded away from zero.
qint64 roundedSeconds(const QDateTime& time)
{
    return qint64(std::llround(double(time.toMSecsSinceEpoch()) / 1000.0));
}

ossl::Owned<EVP_PKEY> newP256Key()
{
    ossl::Owned<EVP_PKEY_CTX> context(EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr));
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) <= 0
        || EVP_PKEY_CTX_set_ec_paramgen_curve_nid(context.get(), NID_X9_62_prime256v1) <= 0
        || EVP_PKEY_keygen(context.get(), &key) <= 0)
        return nullptr;
    return ossl::Owned<EVP_PKEY>(key);
}

// 20 random bytes as a positive integer; the encoder drops leading zeros and
// adds a zero byte in front of a high bit.
bool setRandomSerial(X509* certificate)
{
    unsigned char bytes[20];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        return false;
    ossl::Owned<BIGNUM> serial(BN_bin2bn(bytes, sizeof bytes, nullptr));
    return serial && BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate)) != nullptr;
}

} // namespace

std::optional<Minted> mint(const QString& name, const QDateTime& now)
{
    ossl::Owned<EVP_PKEY> key = newP256Key();
    ossl::Owned<X509> certificate(X509_new());
    ossl::Owned<X509_NAME> subject(X509_NAME_new());
    if (!key || !certificate || !subject)
        return std::nullopt;

    const QByteArray utf8 = name.toUtf8();
    const qint64 seconds = roundedSeconds(now);
    const bool built = X509_set_version(certificate.get(), X509_VERSION_3) == 1
        && setRandomSerial(certificate.get())
        && X509_NAME_add_entry_by_NID(subject.get(), NID_commonName, MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()), -1, 0) == 1
        && X509_set_issuer_name(certificate.get(), subject.get()) == 1
        && X509_set_subject_name(certificate.get(), subject.get()) == 1
        && ASN1_TIME_set(X509_getm_notBefore(certificate.get()), time_t(seconds - notBeforeOffsetSeconds)) != nullptr
        && ASN1_TIME_set(X509_getm_notAfter(certificate.get()), time_t(seconds + notAfterOffsetSeconds)) != nullptr
        && X509_set_pubkey(certificate.get(), key.get()) == 1
        && X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0;
    if (!built)
        return std::nullopt;
    QByteArray der = ossl::certificateDer(certificate.get());
    if (der.isEmpty())
        return std::nullopt;
    return Minted {std::move(der), ossl::share(std::move(key))};
}

std::optional<QString> commonName(const QByteArray& certificateDer)
{
    const ossl::Owned<X509> certificate = ossl::certificateFromDer(certificateDer);
    if (!certificate)
        return std::nullopt;
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return std::nullopt;
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    if (length < 0)
        return std::nullopt;
    QString result = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return result;
}

} // namespace nimbrel::DeviceCertificate
