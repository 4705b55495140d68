#pragma once

#include <cstdint>
#include <string>

namespace nimbrel::bench {

// What the output is made to: a box it fits in, and a bit rate (0: x264's
// quality default at the same CRF the program uses).
struct TranscodeSettings {
    int maxWidth = 0;
    int maxHeight = 0;
    int64_t videoBitrate = 0;
};

// The clip transcoded with libav alone, the way its own examples do it: H.264
// baseline at "veryfast" and AAC at 48 kbit/s into an MP4 with its index
// first. Returns false when any step fails.
bool bareTranscode(const std::string& input, const std::string& output, const TranscodeSettings& settings);

} // namespace nimbrel::bench
