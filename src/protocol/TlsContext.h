#pragma once

#include "protocol/TlsIdentity.h"

#include <memory>
#include <openssl/ssl.h>

namespace nimbrel {

enum class TlsRole {
    server, // requires the peer's certificate
    client,
};

using TlsContextPtr = std::shared_ptr<SSL_CTX>;

// A context that presents this computer's identity, speaks TLS 1.2 or later
// and judges nothing about the peer's chain: the pin, compared after the
// handshake, is the only trust. A server refuses a peer without a
// certificate. Nothing when the identity does not load.
TlsContextPtr makeTlsContext(TlsRole role, const TlsIdentity& identity);

} // namespace nimbrel
