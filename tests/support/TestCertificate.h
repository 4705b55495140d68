#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <openssl/evp.h>

namespace nimbrel::testing {

// A throw-away certificate and its key, made with OpenSSL directly.
struct TestCertificate {
    QByteArray der;
    std::shared_ptr<EVP_PKEY> key;
};

// The phone's key: P-256, or RSA-2048 on installs older than 1.29.
enum class TestKeyKind { p256, rsa2048 };

// Self-signed, shaped like the phone's own: serial 1, no extensions, CN = the
// id, OU "KDE Connect", O "KDE", SHA-512, valid from a year back to ten years
// ahead.
TestCertificate mintCertificate(const QString& commonName, TestKeyKind kind = TestKeyKind::p256);

} // namespace nimbrel::testing
