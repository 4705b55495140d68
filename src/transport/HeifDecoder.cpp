/*
 * Turns HEIC bytes into a QImage through libheif, which is opened at run time so that the program
 * also works where it is not installed. decode() gets the function table from library(), reads the
 * container, checks the size of the primary image and only then decodes its pixels. Each failure
 * on the way ends in an empty result, and the libheif objects are released by their smart
 * pointers.
 */
#include "transport/HeifDecoder.h"

#include "base/Log.h"
#include "transport/RuntimeLibrary.h"

#include <libheif/heif.h>

#include <memory>
#include <mutex>

namespace nimbrel::HeifDecoder {

namespace {

// The few entry points used, looked up once in libheif.so.1.
struct Library {
    // decltype takes the signatures from the libheif header without calling the functions, so
    // nothing here needs linking against the library.
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) readFromMemory = nullptr;
    decltype(&heif_context_get_primary_image_handle) primaryImage = nullptr;
    decltype(&heif_image_handle_get_width) handleWidth = nullptr;
    decltype(&heif_image_handle_get_height) handleHeight = nullptr;
    decltype(&heif_image_handle_release) handleRelease = nullptr;
    decltype(&heif_decode_image) decodeImage = nullptr;
    decltype(&heif_image_get_width) imageWidth = nullptr;
    decltype(&heif_image_get_height) imageHeight = nullptr;
    decltype(&heif_image_get_plane_readonly) plane = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    // True only once every pointer above is bound; until then none of them may be called.
    bool loaded = false;
};

const Library& library()
{
    static Library heif;
    static std::once_flag opened;
    // Callers on several threads wait for the first one to finish. A failed attempt counts as done
    // too, so the library is looked for, and its absence logged, only once.
    std::call_once(opened, [] {
        void* handle = ::dlopen("libheif.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            qCInfo(logSFTP) << "libheif.so.1 is not installed: HEIC photos get no thumbnails";
            return;
        }
        using runtime_library::bind;
        // The chain stops at the first missing symbol, leaving the later pointers null and loaded
        // false.
        heif.loaded = bind(handle, "heif_context_alloc", heif.contextAlloc)
            && bind(handle, "heif_context_free", heif.contextFree)
            && bind(handle, "heif_context_read_from_memory_without_copy", heif.readFromMemory)
            && bind(handle, "heif_context_get_primary_image_handle", heif.primaryImage)
            && bind(handle, "heif_image_handle_get_width", heif.handleWidth)
            && bind(handle, "heif_image_handle_get_height", heif.handleHeight)
            && bind(handle, "heif_image_handle_release", heif.handleRelease)
            && bind(handle, "heif_decode_image", heif.decodeImage)
            && bind(handle, "heif_image_get_width", heif.imageWidth)
            && bind(handle, "heif_image_get_height", heif.imageHeight)
            && bind(handle, "heif_image_get_plane_readonly", heif.plane)
            && bind(handle, "heif_image_release", heif.imageRelease);
        // The library stays loaded for the process: its decoders may keep state.
    });
    return heif;
}

} // namespace

std::optional<QImage> decode(const QByteArray& bytes, qint64 maxDecodedBytes)
{
    const Library& heif = library();
    if (!heif.loaded || bytes.isEmpty())
        return std::nullopt;
    // The owners are declared in the order context, handle, image, so they are released in
    // reverse.
    const std::unique_ptr<heif_context, decltype(heif.contextFree)> context(heif.contextAlloc(), heif.contextFree);
    // The context reads from the caller's bytes without copying them, so they must stay unchanged
    // until it is freed at the end of this function.
    if (!context || heif.readFromMemory(context.get(), bytes.constData(), size_t(bytes.size()), nullptr).code
            != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* rawHandle = nullptr;
    if (heif.primaryImage(context.get(), &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image_handle, decltype(heif.handleRelease)> handle(rawHandle, heif.handleRelease);
    // Widened to 64 bits before multiplying: 50000 by 50000 pixels at 4 bytes is 10000000000, too
    // much for an int.
    const qint64 width = heif.handleWidth(handle.get());
    const qint64 height = heif.handleHeight(handle.get());
    // Checked ahead of decoding, so that an oversized image never has its pixels unpacked. At 4
    // bytes per RGBA pixel, 4000 by 3000 needs 48000000 bytes; exactly the limit still passes.
    if (width <= 0 || height <= 0 || width * height * 4 > maxDecodedBytes)
        return std::nullopt;
    heif_image* rawImage = nullptr;
    if (heif.decodeImage(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image, decltype(heif.imageRelease)> image(rawImage, heif.imageRelease);
    // Rows may be padded, so the stride can exceed width times 4 and has to be handed to QImage.
    int stride = 0;
    const uint8_t* pixels = heif.plane(image.get(), heif_channel_interleaved, &stride);
    // Asked again of the decoded image, since these sizes have to fit the plane that is read
    // below.
    const int decodedWidth = heif.imageWidth(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif.imageHeight(image.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0)
        return std::nullopt;
    // This QImage only borrows the pixels, which go away with the heif_image on return; copy()
    // gives the result its own.
    return QImage(pixels, decodedWidth, decodedHeight, stride, QImage::Format_RGBA8888).copy();
}

} // namespace nimbrel::HeifDecoder
