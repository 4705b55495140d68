/*
 * Pins how a verification key is derived from two public keys and a timestamp, and how a public
 * key is read from a DER certificate. Two devices pass the keys in opposite order, so the result
 * must not depend on it.
 */
#include "protocol/PairingVerification.h"

#include "support/TestCertificate.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace nimbrel;

TEST(PairingVerification, HashesTheGreaterKeyFirstThenTheTimestamp)
{
    const QByteArray low("\x01\x02", 2);
    // The length is given because the zero byte would otherwise end the string. As a signed char,
    // 0x81 is -127 and would sort below 0x01.
    const QByteArray high("\x81\x00", 2); // greater only when bytes compare unsigned
    // The key is the first 4 digest bytes as 8 uppercase hex digits, with the timestamp hashed as
    // decimal text.
    const QByteArray expected = QCryptographicHash::hash(high + low + "1700000000", QCryptographicHash::Sha256)
                                    .toHex()
                                    .left(8)
                                    .toUpper();
    EXPECT_EQ(PairingVerification::key(low, high, 1700000000), QString::fromLatin1(expected));
    EXPECT_EQ(PairingVerification::key(high, low, 1700000000), QString::fromLatin1(expected));
    EXPECT_NE(PairingVerification::key(high, low, 1700000001), QString::fromLatin1(expected));
}

TEST(PairingVerification, ReadsACertificatesPublicKey)
{
    const nimbrel::testing::TestCertificate certificate = nimbrel::testing::mintCertificate(QStringLiteral("phone"));
    const std::optional<QByteArray> spki = PairingVerification::publicKeyOfCertificate(certificate.der);
    ASSERT_TRUE(spki);
    EXPECT_EQ(spki->at(0), char(0x30)); // a DER sequence
    EXPECT_FALSE(PairingVerification::publicKeyOfCertificate(QByteArray("not a certificate")));
}
