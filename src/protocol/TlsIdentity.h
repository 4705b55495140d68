#pragma once

#include <QByteArray>
#include <memory>
#include <openssl/types.h>

namespace nimbrel {

// This computer's certificate and private key, as every link presents them in
// its TLS handshake. Loaded once and shared; the key never leaves memory
// except to its store.
struct TlsIdentity {
    QByteArray certificateDer;
    std::shared_ptr<EVP_PKEY> privateKey;
};

} // namespace nimbrel
