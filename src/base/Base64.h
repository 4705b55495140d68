#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace nimbrel::base64 {

// Standard base64 read the way phones write it: line breaks, spaces and any
// other byte outside the alphabet are skipped. Nothing when what remains is
// not base64 (padding in the middle, a stray "="); QByteArray::fromBase64
// alone never fails.
std::optional<QByteArray> decodeSkippingUnknown(QByteArrayView text);

} // namespace nimbrel::base64
