#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <optional>

// RAW photos (DNG and the cameras' own kinds) through libraw, which is opened
// at the first need so that Nimbrel starts (and decodes every other kind)
// without it.
namespace nimbrel::RawDecoder {

// Decodes an encoded picture (the JPEG a RAW file embeds) within its own bound.
using EncodedDecoder = std::function<std::optional<QImage>(const QByteArray& encoded)>;

// The preview the file embeds, through `decodeEncoded` when it is a JPEG, else
// the raw picture developed at half size; turned the way the file says.
// Nothing when libraw is missing, the bytes do not decode, or a picture would
// take more than `maxDecodedBytes`.
std::optional<QImage> decode(const QByteArray& bytes, qint64 maxDecodedBytes, const EncodedDecoder& decodeEncoded);

} // namespace nimbrel::RawDecoder
