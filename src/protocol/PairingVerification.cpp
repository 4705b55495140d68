/*
 * Derives a short pairing code from two public keys and a timestamp, and extracts such a key from
 * a certificate.
 */
#include "protocol/PairingVerification.h"

#include "platform/OpenSslDer.h"
#include "protocol/OpenSslHandles.h"

#include <QCryptographicHash>

#include <algorithm>
#include <openssl/x509.h>

namespace nimbrel::PairingVerification {

namespace {

// The operands are swapped, so this asks whether b sorts before a. 0x80 ranks above 0x7f, and an
// array ranks above its own shorter prefix.
bool greaterBytes(const QByteArray& a, const QByteArray& b)
{
    const auto* left = reinterpret_cast<const unsigned char*>(a.constData());
    const auto* right = reinterpret_cast<const unsigned char*>(b.constData());
    return std::lexicographical_compare(right, right + b.size(), left, left + a.size());
}

} // namespace

QString key(const QByteArray& publicKeyA, const QByteArray& publicKeyB, qint64 requestTimestamp)
{
    // Sorting the keys gives the same code whichever side is passed first, so both devices can
    // arrive at it.
    const bool aFirst = greaterBytes(publicKeyA, publicKeyB);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(aFirst ? publicKeyA : publicKeyB);
    hash.addData(aFirst ? publicKeyB : publicKeyA);
    hash.addData(QByteArray::number(requestTimestamp));
    return QString::fromLatin1(hash.result().toHex().left(8).toUpper());
}

std::optional<QByteArray> publicKeyOfCertificate(const QByteArray& certificateDer)
{
    const ossl::Owned<X509> certificate = ossl::certificateFromDer(certificateDer);
    if (!certificate)
        return std::nullopt;
    // The certificate keeps ownership of the key that get0 returns, so it is not freed here.
    QByteArray spki = derOf(X509_get0_pubkey(certificate.get()), i2d_PUBKEY);
    if (spki.isEmpty())
        return std::nullopt;
    return spki;
}

} // namespace nimbrel::PairingVerification
