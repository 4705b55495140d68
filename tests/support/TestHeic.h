/*
 * Paints one flat colour into an RGB image, encodes it through libheif and returns the bytes of
 * the finished file. The picture is written to a path in a temporary folder and then read back
 * into memory.
 */
#pragma once

#include "support/TempFolder.h"

#include <QByteArray>
#include <QFile>
#include <libheif/heif.h>

// Header-only: only the programs that link libheif include it.
namespace nimbrel::testing {

// A HEIC photo as a phone's camera writes one (HEVC in a HEIF box).
inline QByteArray heic(int width, int height)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows lie stride bytes apart, which may be more than width * 3, so x counts bytes within a
    // row: the third pixel of the second row starts at stride + 6.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; x += 3) {
            pixels[y * stride + x] = 200; // orange
            pixels[y * stride + x + 1] = 120;
            pixels[y * stride + x + 2] = 20;
        }
    TempFolder temp;
    const QByteArray path = QFile::encodeName(temp.file(QStringLiteral("photo.heic")));
    if (encoder)
        heif_context_encode_image(context, image, encoder, nullptr, nullptr);
    heif_context_write_to_file(context, path.constData());
    heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    QFile file(QString::fromUtf8(path));
    // An empty array tells the caller that no file could be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace nimbrel::testing
