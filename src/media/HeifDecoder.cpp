/*
 * Turns HEIC or HEIF bytes into a QImage through libheif, whose functions are looked up at run
 * time. decode() first asks library() for the function table, then parses the bytes, checks the
 * declared size against the caller's memory budget, and only then decodes the pixels. Each libheif
 * object is held by a unique_ptr with libheif's own release function, so an early return frees
 * what was made so far. A failed step gives nullopt, with no reason passed on.
 */
#include "media/HeifDecoder.h"

#include "base/RuntimeLibrary.h"

#include <libheif/heif.h>

#include <cmath>
#include <memory>

namespace nimbrel::HeifDecoder {

namespace {

// A tiled photo's grid may stand past its picture by less than a tile.
constexpr qint64 gridOverhang = 512;

// The few entry points used, looked up once in libheif.so.1.
struct Library {
    decltype(&heif_context_alloc) contextAlloc = nullptr;
    decltype(&heif_context_free) contextFree = nullptr;
    decltype(&heif_context_read_from_memory_without_copy) readFromMemory = nullptr;
    decltype(&heif_context_set_maximum_image_size_limit) sizeLimit = nullptr;
    decltype(&heif_context_get_primary_image_handle) primaryImage = nullptr;
    decltype(&heif_image_handle_get_width) handleWidth = nullptr;
    decltype(&heif_image_handle_get_height) handleHeight = nullptr;
    decltype(&heif_image_handle_release) handleRelease = nullptr;
    decltype(&heif_decode_image) decodeImage = nullptr;
    decltype(&heif_image_get_width) imageWidth = nullptr;
    decltype(&heif_image_get_height) imageHeight = nullptr;
    decltype(&heif_image_get_plane_readonly) plane = nullptr;
    decltype(&heif_image_release) imageRelease = nullptr;
    // True only when the library opened and each pointer above was bound; decode() checks it
    // before calling through them.
    bool loaded = false;
};

const Library& library()
{
    // A function-local static runs this lookup once, even with several threads calling, and a
    // failed lookup is kept too: later calls do not try again.
    static const Library heif = [] {
        Library found;
        const std::optional<RuntimeLibraries> library
            = RuntimeLibraries::open({"libheif.so.1"}, "HEIC photos get no thumbnails");
        // The chain stops at the first name that does not bind, leaving the later pointers null,
        // so the table is usable only as a whole.
        found.loaded = library && library->bind("heif_context_alloc", found.contextAlloc)
            && library->bind("heif_context_free", found.contextFree)
            && library->bind("heif_context_read_from_memory_without_copy", found.readFromMemory)
            && library->bind("heif_context_set_maximum_image_size_limit", found.sizeLimit)
            && library->bind("heif_context_get_primary_image_handle", found.primaryImage)
            && library->bind("heif_image_handle_get_width", found.handleWidth)
            && library->bind("heif_image_handle_get_height", found.handleHeight)
            && library->bind("heif_image_handle_release", found.handleRelease)
            && library->bind("heif_decode_image", found.decodeImage)
            && library->bind("heif_image_get_width", found.imageWidth)
            && library->bind("heif_image_get_height", found.imageHeight)
            && library->bind("heif_image_get_plane_readonly", found.plane)
            && library->bind("heif_image_release", found.imageRelease);
        return found;
    }();
    return heif;
}

} // namespace

std::optional<QImage> decode(const QByteArray& bytes, qint64 maxDecodedBytes)
{
    const Library& heif = library();
    if (!heif.loaded || bytes.isEmpty())
        return std::nullopt;
    const std::unique_ptr<heif_context, decltype(heif.contextFree)> context(heif.contextAlloc(), heif.contextFree);
    // libheif reads from the caller's buffer without copying it, so `bytes` must stay alive and
    // unchanged as long as the context does.
    if (!context || heif.readFromMemory(context.get(), bytes.constData(), size_t(bytes.size()), nullptr).code
            != heif_error_Ok)
        return std::nullopt;
    heif_image_handle* rawHandle = nullptr;
    if (heif.primaryImage(context.get(), &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image_handle, decltype(heif.handleRelease)> handle(rawHandle, heif.handleRelease);
    const qint64 width = heif.handleWidth(handle.get());
    const qint64 height = heif.handleHeight(handle.get());
    // Four bytes a pixel for RGBA: 4000 by 3000 counts as 48,000,000 bytes.
    if (width <= 0 || height <= 0 || width * height * 4 > maxDecodedBytes)
        return std::nullopt;
    // The coded picture may claim more than the header: libheif then holds
    // each side to the header's longest, so that a file costs no more than an
    // honest one of the largest size accepted.
    const qint64 longest = std::max(width, height);
    // A long, thin picture can pass the area check and still raise the side limit set below. With
    // a budget of 268,435,456 bytes the longest side allowed is 8192, so 12000 by 1000 is refused
    // though it needs only 48,000,000 bytes.
    if (longest > qint64(std::sqrt(double(maxDecodedBytes / 4))))
        return std::nullopt;
    // Must come before the decode it limits. A longest side of 4000 gives a limit of 4512.
    heif.sizeLimit(context.get(), int(longest + gridOverhang));
    heif_image* rawImage = nullptr;
    if (heif.decodeImage(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
        != heif_error_Ok)
        return std::nullopt;
    const std::unique_ptr<heif_image, decltype(heif.imageRelease)> image(rawImage, heif.imageRelease);
    int stride = 0;
    // Rows may be padded, so the stride comes from libheif and is not worked out from the width.
    const uint8_t* pixels = heif.plane(image.get(), heif_channel_interleaved, &stride);
    const int decodedWidth = heif.imageWidth(image.get(), heif_channel_interleaved);
    const int decodedHeight = heif.imageHeight(image.get(), heif_channel_interleaved);
    if (!pixels || decodedWidth <= 0 || decodedHeight <= 0)
        return std::nullopt;
    // The QImage built here only points at libheif's pixels, which are released on return; copy()
    // gives the result memory of its own.
    return QImage(pixels, decodedWidth, decodedHeight, stride, QImage::Format_RGBA8888).copy();
}

} // namespace nimbrel::HeifDecoder
