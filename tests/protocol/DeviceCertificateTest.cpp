/*
 * Mints a certificate and key for a device id, then inspects the result with OpenSSL itself
 * instead of the code under test. The checks cover the form, the signature, the validity period
 * and the serial number, and finally what commonName does with bytes that are not exactly one
 * certificate.
 */
#include "protocol/DeviceCertificate.h"
#include "protocol/OpenSslHandles.h"

#include <gtest/gtest.h>
#include <openssl/x509v3.h>

using namespace nimbrel;

TEST(DeviceCertificate, MintsASelfSignedP256CertificateForTheDeviceId)
{
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef");
    // The odd 500 ms make the rounding visible: the time counts as 1'777'000'001 seconds below.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'777'000'000'500, Qt::UTC);
    const auto minted = DeviceCertificate::mint(id, now);
    ASSERT_TRUE(minted);
    const auto certificate = ossl::certificateFromDer(minted->certificateDER);
    ASSERT_TRUE(certificate);

    EXPECT_EQ(X509_get_version(certificate.get()), X509_VERSION_3);
    EXPECT_EQ(X509_get_ext_count(certificate.get()), 0);
    EXPECT_EQ(X509_NAME_cmp(X509_get_issuer_name(certificate.get()), X509_get_subject_name(certificate.get())), 0);
    EXPECT_EQ(DeviceCertificate::commonName(minted->certificateDER), id);
    EXPECT_EQ(X509_get_signature_nid(certificate.get()), NID_ecdsa_with_SHA256);
    // X509_verify checks the signature against this key and nothing else, neither dates nor a
    // chain. With issuer equal to subject, that makes the certificate self-signed.
    EXPECT_EQ(X509_verify(certificate.get(), minted->privateKey.get()), 1);
    EXPECT_EQ(X509_check_private_key(certificate.get(), minted->privateKey.get()), 1);
    EXPECT_EQ(EVP_PKEY_get_bits(minted->privateKey.get()), 256);

    int days = 0, seconds = 0;
    ASSERT_EQ(ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(certificate.get()), X509_get0_notAfter(certificate.get())), 1);
    // 4015 is 11 × 365: the period starts 365 days before the rounded time, as checked below, and
    // so ends 3650 days after it.
    EXPECT_EQ(days, 4015);
    EXPECT_EQ(seconds, 0);
    // Half a second rounds up; the year is encoded as UTCTime.
    EXPECT_EQ(ASN1_TIME_cmp_time_t(X509_get0_notBefore(certificate.get()), 1'777'000'001 - 31'536'000), 0);
    EXPECT_EQ(ASN1_STRING_type(X509_get0_notBefore(certificate.get())), V_ASN1_UTCTIME);

    const ASN1_INTEGER* serial = X509_get0_serialNumber(certificate.get());
    EXPECT_EQ(ASN1_STRING_type(serial), V_ASN1_INTEGER); // positive
    EXPECT_LE(ASN1_STRING_length(serial), 20);
    // The same id and time still give other bytes, so a lost certificate cannot be made again from
    // its inputs.
    EXPECT_NE(DeviceCertificate::mint(id, now)->certificateDER, minted->certificateDER);
}

TEST(DeviceCertificate, ReadsNoNameFromBytesThatAreNotACertificate)
{
    EXPECT_EQ(DeviceCertificate::commonName("not a certificate"), std::nullopt);
    const auto minted = DeviceCertificate::mint(QStringLiteral("x"), QDateTime::currentDateTimeUtc());
    // A valid certificate followed by more bytes is refused too: the whole input must be consumed.
    EXPECT_EQ(DeviceCertificate::commonName(minted->certificateDER + "trailing"), std::nullopt);
}
