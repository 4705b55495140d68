#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nimbrel::PairingVerification {

// The key that this computer and the phone both show while the phone asks the
// user to accept: the two public keys as DER SubjectPublicKeyInfo, the greater
// first by unsigned byte order, then the pair request's timestamp in ASCII
// decimal, hashed with SHA-256; the first 8 hex digits, upper case.
QString key(const QByteArray& publicKeyA, const QByteArray& publicKeyB, qint64 requestTimestamp);

// A certificate's public key as DER SubjectPublicKeyInfo; nothing when the
// bytes are not a certificate.
std::optional<QByteArray> publicKeyOfCertificate(const QByteArray& certificateDer);

} // namespace nimbrel::PairingVerification
