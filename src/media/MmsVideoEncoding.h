#pragma once

#include "media/MmsVideoBuilder.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <variant>

// The libav passes behind the MMS video: the clip's facts, one encoding of
// it into an MP4, and the first frame of such an MP4.
namespace nimbrel::mms::video {


struct Clip {
    std::chrono::microseconds duration {0};
    int width = 0;
    int height = 0;
    double turn = 0; // degrees clockwise that make it upright
};

// However long a container says it is, no more is encoded.
inline constexpr int maxFrames = 30 * 60;

std::variant<Clip, Error> probe(const QString& path, const std::atomic_bool& cancel);
// Writes `output`; its length, or why not.
std::variant<qint64, Error> encode(const QString& path, const Clip& clip, const Encoding& encoding, const QString& output,
                                   const std::atomic_bool& cancel);
// The first frame of an encoded clip; null when it cannot be had.
QImage firstFrame(const QString& path);

} // namespace nimbrel::mms::video
