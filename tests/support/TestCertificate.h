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

// Self-signed P-256, shaped like the phone's own: serial 1, no extensions,
// CN = the id, OU "KDE Connect", O "KDE", SHA-512, valid from a year back to
// ten years ahead.
TestCertificate mintCertificate(const QString& commonName);

} // namespace nimbrel::testing
