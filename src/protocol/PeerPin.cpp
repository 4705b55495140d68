/*
 * Reads the peer's leaf certificate from a TLS connection as DER and compares it with an optional
 * pin.
 */
#include "protocol/PeerPin.h"

#include <openssl/x509.h>

namespace nimbrel {

PeerPinCheck checkPeerPin(const SSL* ssl, const std::optional<QByteArray>& pin)
{
    PeerPinCheck check;
    // This pointer is borrowed from the connection and must not be freed here.
    X509* leaf = SSL_get0_peer_certificate(ssl);
    if (!leaf)
        return check;
    const int length = i2d_X509(leaf, nullptr);
    if (length <= 0)
        return check;
    check.leafDer.resize(length);
    // The encoder advances this pointer, so it has to be a separate variable.
    auto* out = reinterpret_cast<unsigned char*>(check.leafDer.data());
    if (i2d_X509(leaf, &out) != length)
        return PeerPinCheck {};
    check.accepted = !pin || check.leafDer == *pin;
    return check;
}

} // namespace nimbrel
