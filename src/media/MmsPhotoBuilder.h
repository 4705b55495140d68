#pragma once

#include "media/MmsAttachment.h"

#include <QString>

#include <optional>

#include <variant>

// A chosen picture made into an MMS photo: re-encoded as a JPEG at quality
// 80 from a fresh image, so that none of the source's text or EXIF goes
// along, with its longer side at most 2048 pixels and at most 1,000,000
// bytes. One pass: a picture still too large is refused.
namespace nimbrel::mms::photo {

enum class Error { cancelled, unreadable, notAnImage, tooLargeAfterDownscale };
using Result = std::variant<PendingAttachment, Error>;

inline constexpr int maxPixelSize = 2048;
inline constexpr int quality = 80;
inline constexpr qint64 byteCap = 1'000'000;
// Larger sources are not read: no photo a phone sends is anywhere near it.
inline constexpr qint64 maxSourceBytes = 200ll << 20;
// What a decode may allocate, in megabytes.
inline constexpr int decodeMegabytes = 256;
// Larger pictures are not read even where the decode scales as it reads: a
// 200 MP camera's photo is taken, a picture made to exhaust memory is not.
inline constexpr qint64 maxSourcePixels = 256'000'000;

// Blocking: run it on a worker. Only a regular file up to 200 MB is read.
Result build(const QString& path);
bool fitsCap(qint64 jpegBytes);
QString jpegFileName(const QString& fileName);
// The text the composer shows; none for `cancelled`.
std::optional<QString> errorText(Error error);

} // namespace nimbrel::mms::photo
