#pragma once

#include <QByteArray>
#include <openssl/crypto.h>

namespace nimbrel {

// The DER bytes an OpenSSL i2d_* encoder gives for an object; empty on
// failure. The encoder's buffer is wiped before it is freed, since it may hold
// a private key.
template <typename T, typename Encoder>
QByteArray derOf(T* object, Encoder encode)
{
    unsigned char* bytes = nullptr;
    const int length = encode(object, &bytes);
    if (length <= 0)
        return {};
    QByteArray der(reinterpret_cast<const char*>(bytes), length);
    OPENSSL_clear_free(bytes, size_t(length));
    return der;
}

} // namespace nimbrel
