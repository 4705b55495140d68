#pragma once

#include "media/RandomReadFile.h"

#include <QImage>
#include <QString>

#include <optional>

// The first picture of a video, here or on the phone, through FFmpeg reading
// the file where it needs to (an index may sit at the end), never all of it,
// and opening only what VideoInputRules.h allows.
namespace nimbrel::VideoPosterFrame {

// Scaled to fit `side` on its longer side and turned upright; nothing when
// FFmpeg is not installed, the video does not decode, its frames would take more than
// `maxDecodedBytes`, or finding a picture needs more than `maxBytesRead`.
std::optional<QImage> grab(RandomReadFile& file, int side, qint64 maxBytesRead, qint64 maxDecodedBytes);

// The same for a file on this computer; nothing when it does not open.
std::optional<QImage> grab(const QString& path, int side, qint64 maxBytesRead, qint64 maxDecodedBytes);

} // namespace nimbrel::VideoPosterFrame
