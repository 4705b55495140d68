/*
 * Drops every byte outside the base64 alphabet, then decodes the rest strictly, so stray
 * characters are forgiven but a malformed remainder gives nothing.
 */
#include "base/Base64.h"

namespace nimbrel::base64 {

namespace {

bool inAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/'
        || c == '=';
}

} // namespace

std::optional<QByteArray> decodeSkippingUnknown(QByteArrayView text)
{
    QByteArray kept;
    kept.reserve(text.size());
    for (char c : text) {
        if (inAlphabet(c))
            kept.append(c);
    }
    // A lone sextet left over can spell no byte.
    if (kept.size() % 4 == 1)
        return std::nullopt;
    // For example, "QU JD" is kept as "QUJD" and decodes to "ABC".
    auto result = QByteArray::fromBase64Encoding(kept, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(result.decoded);
}

} // namespace nimbrel::base64
