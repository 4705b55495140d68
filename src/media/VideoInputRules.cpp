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
    return std::isnan(counterClockwise) ? 0 : -counterClockwise;
}

} // namespace nimbrel::video_input
