#include "transport/FFmpegLibrary.h"

#include "base/Log.h"
#include "transport/RuntimeLibrary.h"

#include <array>
#include <optional>

namespace nimbrel {

namespace {

// The sonames of the versions the program was built against.
constexpr std::array sonames {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
};

template <typename Function>
bool bindAnywhere(const std::array<void*, sonames.size()>& handles, const char* name, Function& function)
{
    for (void* handle : handles) {
        if (runtime_library::bind(handle, name, function))
            return true;
    }
    return false;
}

std::optional<FFmpegLibrary> open()
{
    std::array<void*, sonames.size()> handles {};
    for (size_t i = 0; i < sonames.size(); ++i) {
        handles[i] = ::dlopen(sonames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            qCInfo(logSFTP) << sonames[i] << "is not installed: videos get no thumbnails";
            return std::nullopt;
        }
    }
    // The libraries stay loaded for the process: their codecs keep state.
    FFmpegLibrary library;
#define NIMBREL_FFMPEG_BIND(name) &&bindAnywhere(handles, #name, library.name)
    if (!(true NIMBREL_FFMPEG_FUNCTIONS(NIMBREL_FFMPEG_BIND)))
        return std::nullopt;
#undef NIMBREL_FFMPEG_BIND
    library.av_log_set_level(AV_LOG_QUIET); // a broken video is an answer, not a log line
    return library;
}

} // namespace

const FFmpegLibrary* FFmpegLibrary::get()
{
    static const std::optional<FFmpegLibrary> library = open();
    return library ? &*library : nullptr;
}

} // namespace nimbrel
