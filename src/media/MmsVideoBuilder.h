#pragma once

#include "media/MmsAttachment.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <optional>
#include <variant>
#include <vector>

// A chosen clip made into an MMS video: H.264 and AAC in an MP4 whose index
// comes first, at most 640×480, else 320×240 at a bitrate fitted to the cap
// for the clip's length; at most 30 s and 700,000 bytes, with the output's
// first frame, upright, as a JPEG poster. Only the usual movie containers
// and plain files are opened: FFmpeg would otherwise follow a playlist
// named .mp4 into other files.
namespace nimbrel::mms::video {

enum class Error { cancelled, unreadable, notAVideo, tooLong, tooLarge, transcodeFailed };
using Result = std::variant<PendingAttachment, Error>;

inline constexpr std::chrono::milliseconds longest {30'000};
inline constexpr qint64 byteCap = 700'000;
inline constexpr int posterQuality = 70;

struct Encoding {
    int maxWidth;
    int maxHeight;
    std::optional<qint64> videoBitrate; // none: the encoder's quality default
};

// Blocking: run it on a thread of its own. `cancel` is read before the file
// is opened, before each encoding, between them, and between frames.
// `cap` stays the MMS limit but in tests.
Result build(const QString& path, const std::atomic_bool& cancel, const QString& scratchParent, qint64 cap = byteCap);
// The file's name as sent: its stem and ".mp4", "video.mp4" without one.
QString mp4FileName(const QString& fileName);
// The two encodings tried in turn for a clip of that length.
std::vector<Encoding> encodingsFor(std::chrono::microseconds duration);
std::optional<QString> errorText(Error error);

} // namespace nimbrel::mms::video
