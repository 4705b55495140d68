/*
 * Turns the bytes of a RAW photo into an image through libraw functions bound at run time.
 * decode() opens the buffer, tries the embedded preview and falls back to developing the sensor
 * data, checking the size bound before each of the two costly steps. Bitmaps from either path go
 * through imageOf, and only the preview still needs turning. What libraw allocates is held in
 * unique_ptrs that free it with libraw's own functions.
 */
#include "network/RawDecoder.h"

#include "base/RuntimeLibrary.h"

#include <QTransform>

#include <libraw/libraw.h>

#include <memory>

// The one list of libraw functions in use: it declares the pointers in Library and binds them in
// library(), so a function must be added here before it can be called through raw.
#define NIMBREL_LIBRAW_FUNCTIONS(X)                                                                        \
    X(libraw_init) X(libraw_close) X(libraw_open_buffer) X(libraw_unpack_thumb) X(libraw_unpack)            \
    X(libraw_dcraw_process) X(libraw_dcraw_make_mem_thumb) X(libraw_dcraw_make_mem_image)                  \
    X(libraw_dcraw_clear_mem)
#define NIMBREL_STRINGIFY(value) #value
// The version passes through a second macro so that it is expanded before it is quoted: were
// LIBRAW_SHLIB_CURRENT 23, the name would be "libraw_r.so.23", while quoting it directly would
// give the macro's own name.
#define NIMBREL_SONAME(name, version) name NIMBREL_STRINGIFY(version)

namespace nimbrel::RawDecoder {

namespace {

struct Library {
    NIMBREL_LIBRAW_FUNCTIONS(NIMBREL_FUNCTION_POINTER)
};

// The static is set up once, on the first call, and a failed load is remembered as well: later
// calls return null without trying again.
const Library* library()
{
    // The thread-safe build, of the version the program was built against.
    static const std::optional<Library> raw = RuntimeLibraries::load<Library>(
        {NIMBREL_SONAME("libraw_r.so.", LIBRAW_SHLIB_CURRENT)}, "RAW photos get no thumbnails",
        [](const RuntimeLibraries& libraries, Library& functions) {
            return true NIMBREL_LIBRAW_FUNCTIONS(NIMBREL_BIND_FUNCTION);
        });
    return raw ? &*raw : nullptr;
}

using Processed = std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)>;

// An 8- or 16-bit grey or RGB bitmap as libraw hands it over.
std::optional<QImage> imageOf(const libraw_processed_image_t& bitmap)
{
    const int width = bitmap.width;
    const int height = bitmap.height;
    const int colors = bitmap.colors;
    // Zero marks a depth other than 8 or 16 and is refused below. The size check there keeps the
    // loops inside the buffer: 160 by 120 in 8-bit RGB needs 57,600 bytes.
    const int bytesPerSample = bitmap.bits == 16 ? 2 : bitmap.bits == 8 ? 1 : 0;
    if (width <= 0 || height <= 0 || (colors != 1 && colors != 3) || !bytesPerSample
        || qint64(bitmap.data_size) < qint64(width) * height * colors * bytesPerSample)
        return std::nullopt;
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < height; ++y) {
        const unsigned char* source = bitmap.data + qint64(y) * width * colors * bytesPerSample;
        // Rows are addressed one by one because QImage pads each to a multiple of four bytes and
        // the source is packed: at 5 pixels of 8-bit RGB, 15 bytes become 16.
        uchar* target = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                // A grey picture has one sample for each pixel, which is repeated into all three
                // channels.
                const qint64 index = qint64(x) * colors + (colors == 3 ? channel : 0);
                const unsigned char* sample = source + index * bytesPerSample;
                // 16-bit samples are in the machine's order: keep the high byte.
                target[x * 3 + channel] = bytesPerSample == 2 ? uchar(*reinterpret_cast<const quint16*>(sample) >> 8)
                                                              : *sample;
            }
        }
    }
    return image;
}

// libraw's flip: 3 half a turn, 5 a quarter turn counter-clockwise, 6 clockwise.
QImage turned(const QImage& image, int flip)
{
    // Qt turns an image clockwise for positive degrees, so a counter-clockwise quarter is 270. Any
    // other flip value leaves the picture as it is.
    const int degrees = flip == 3 ? 180 : flip == 5 ? 270 : flip == 6 ? 90 : 0;
    return degrees ? image.transformed(QTransform().rotate(degrees)) : image;
}

} // namespace

std::optional<QImage> decode(const QByteArray& bytes, qint64 maxDecodedBytes, const EncodedDecoder& decodeEncoded)
{
    const Library* raw = library();
    if (!raw || bytes.isEmpty())
        return std::nullopt;
    const std::unique_ptr<libraw_data_t, decltype(raw->libraw_close)> data(raw->libraw_init(0), raw->libraw_close);
    // libraw reads the buffer and never writes it.
    if (!data || raw->libraw_open_buffer(data.get(), const_cast<char*>(bytes.constData()), size_t(bytes.size()))
            != LIBRAW_SUCCESS)
        return std::nullopt;
    const auto made = [raw](libraw_processed_image_t* image) { return Processed(image, raw->libraw_dcraw_clear_mem); };
    int error = 0;

    const libraw_thumbnail_t& thumbnail = data->thumbnail;
    // Opening has filled in these sizes, so the check comes before the preview is unpacked. Both
    // the stored length and the pixels at four bytes each must fit: 1620 by 1080 counts as
    // 6,998,400 bytes.
    const bool previewFits = qint64(thumbnail.tlength) <= maxDecodedBytes
        && qint64(thumbnail.twidth) * thumbnail.theight * 4 <= maxDecodedBytes;
    if (previewFits && raw->libraw_unpack_thumb(data.get()) == LIBRAW_SUCCESS) {
        const Processed preview = made(raw->libraw_dcraw_make_mem_thumb(data.get(), &error));
        std::optional<QImage> image;
        if (preview && preview->type == LIBRAW_IMAGE_JPEG)
            image = decodeEncoded(
                QByteArray(reinterpret_cast<const char*>(preview->data), qsizetype(preview->data_size)));
        else if (preview && preview->type == LIBRAW_IMAGE_BITMAP)
            image = imageOf(*preview);
        // A preview that did not decode is no failure yet; control falls through to developing.
        if (image)
            return turned(*image, data->sizes.flip);
    }

    // No preview to use: develop the picture itself, at half its size.
    if (qint64(data->sizes.raw_width) * data->sizes.raw_height * 8 > maxDecodedBytes)
        return std::nullopt;
    // Both settings must be in place before processing. Half size makes one pixel of each
    // two-by-two block, so 6000 by 4000 gives about 3000 by 2000.
    data->params.half_size = 1;
    data->params.use_camera_wb = 1;
    if (raw->libraw_unpack(data.get()) != LIBRAW_SUCCESS || raw->libraw_dcraw_process(data.get()) != LIBRAW_SUCCESS)
        return std::nullopt;
    const Processed developed = made(raw->libraw_dcraw_make_mem_image(data.get(), &error));
    if (!developed || developed->type != LIBRAW_IMAGE_BITMAP)
        return std::nullopt;
    return imageOf(*developed); // already turned
}

} // namespace nimbrel::RawDecoder
