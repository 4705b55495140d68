#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <openssl/types.h>

namespace nimbrel {

// The self-signed P-256 certificate that proves this computer to the phone.
namespace DeviceCertificate {

struct Minted {
    QByteArray certificateDER;
    std::shared_ptr<EVP_PKEY> privateKey;
};

// X.509 v3, ecdsa-with-SHA256, issuer = subject = CN <commonName> (UTF8String),
// valid from a year before `now` to ten years after, no extensions. Nothing
// when the library fails.
std::optional<Minted> mint(const QString& commonName, const QDateTime& now);

// The common name of a certificate, or nothing when it has none.
std::optional<QString> commonName(const QByteArray& certificateDer);

} // namespace DeviceCertificate

} // namespace nimbrel
