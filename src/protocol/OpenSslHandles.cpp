#include "protocol/OpenSslHandles.h"

namespace nimbrel::ossl {

QByteArray certificateDer(X509* certificate)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(certificate, &bytes);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_free(bytes);
    return der;
}

Owned<X509> certificateFromDer(const QByteArray& der)
{
    const auto* cursor = reinterpret_cast<const unsigned char*>(der.constData());
    Owned<X509> certificate(d2i_X509(nullptr, &cursor, der.size()));
    if (certificate && cursor != reinterpret_cast<const unsigned char*>(der.constData()) + der.size())
        return nullptr; // trailing bytes: not a certificate file of ours
    return certificate;
}

} // namespace nimbrel::ossl
