#pragma once

#include <QByteArray>

#include <optional>
#include <openssl/ssl.h>

namespace nimbrel {

// The peer's leaf certificate as the handshake delivered it, judged by the
// pin alone: accepted when it equals the pin byte for byte, or, without a
// pin (a first pairing), whenever there is one, for the owner to capture.
struct PeerPinCheck {
    bool accepted = false;
    QByteArray leafDer; // empty when the peer presented none
};

PeerPinCheck checkPeerPin(const SSL* ssl, const std::optional<QByteArray>& pin);

} // namespace nimbrel
