#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

// The small JPEGs of the photo grid, made from a photo's bytes.
namespace nimbrel::SFTPThumbnails {

// Largest picture accepted from the phone, judged by its header before it is
// decoded: 1 GiB of pixels, about 268 megapixels, above the largest cameras.
constexpr qint64 maxDecodedBytes = qint64(1) << 30;

// The picture scaled to fit `side` pixels on its longer side, turned the way
// its orientation says. HEIC and HEIF go through libheif, DNG through libraw,
// the rest through Qt's image readers; nothing for bytes that do not decode or a picture that
// would take more than maxDecodedBytes.
std::optional<QImage> render(const QByteArray& bytes, const QString& extension, int side);

// Writes the image as "<id>.jpg" into the folder through a ".part" beside it,
// replacing an earlier one whole; the file's path, or nothing.
std::optional<QString> write(const QImage& image, const QString& folder, const QString& id);

} // namespace nimbrel::SFTPThumbnails
