/*
 * Converts certificates between DER bytes and owned OpenSSL objects, accepting only input that is
 * one whole certificate.
 */
#include "protocol/OpenSslHandles.h"

#include "platform/OpenSslDer.h"

namespace nimbrel::ossl {

QByteArray certificateDer(X509* certificate)
{
    return derOf(certificate, i2d_X509);
}

Owned<X509> certificateFromDer(const QByteArray& der)
{
    // d2i_X509 moves this cursor past what it parsed, which lets the check below detect leftover
    // bytes.
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    Owned<X509> certificate(d2i_X509(nullptr, &cursor, der.size()));
    if (certificate && cursor != reinterpret_cast<const unsigned char*>(der.constData()) + der.size())
        return nullptr; // trailing bytes: not a certificate file of ours
    return certificate;
}

} // namespace nimbrel::ossl
