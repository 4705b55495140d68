#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// HEIC and HEIF pictures through libheif, which is opened at the first need
// so that Nimbrel starts (and decodes every other kind) without it.
namespace nimbrel::HeifDecoder {

// The primary image with its rotation and mirroring applied; nothing when
// libheif is missing, the bytes do not decode, the picture would take more
// than `maxDecodedBytes` or has a side longer than a square that many bytes
// hold, or its coded picture is larger than its header says.
std::optional<QImage> decode(const QByteArray& bytes, qint64 maxDecodedBytes);

} // namespace nimbrel::HeifDecoder
