#include "media/FFmpegLibrary.h"

#include "base/RuntimeLibrary.h"

namespace nimbrel {

const FFmpegLibrary* FFmpegLibrary::get()
{
    // The versions the program was built against.
    static const std::optional<FFmpegLibrary> library = RuntimeLibraries::load<FFmpegLibrary>(
        {"libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
         "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
         "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
         "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)},
        "videos get no thumbnails",
        [](const RuntimeLibraries& libraries, FFmpegLibrary& functions) {
            if (!(true NIMBREL_FFMPEG_FUNCTIONS(NIMBREL_BIND_FUNCTION)))
                return false;
            functions.av_log_set_level(AV_LOG_QUIET); // a broken video is an answer, not a log line
            return true;
        });
    return library ? &*library : nullptr;
}

} // namespace nimbrel
