#include "media/VideoInputRules.h"

#include <cmath>

namespace nimbrel::video_input {

void restrict(const FFmpegLibrary& ff, AVDictionary** options, const char* formats)
{
    ff.av_dict_set(options, "format_whitelist", formats, 0);
    ff.av_dict_set(options, "protocol_whitelist", protocolWhitelist, 0);
}

double uprightTurn(const FFmpegLibrary& ff, const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* matrix = ff.av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double counterClockwise = ff.av_display_rotation_get(reinterpret_cast<const int32_t*>(matrix));
    if (!std::isfinite(counterClockwise))
        return 0;
    // Phones write quarter turns; another angle would tilt the picture and grow it past its bounds.
    const double quarters = std::fmod(std::round(-counterClockwise / 90), 4);
    return quarters < 0 ? (quarters + 4) * 90 : quarters * 90;
}

} // namespace nimbrel::video_input
