/*
 * Turns a photo's bytes into a small picture and stores it as a JPEG. render picks a decoder by
 * extension and shrinks what comes back; the Qt path also serves the JPEG that the raw decoder
 * hands over. write encodes under a one-off name first and touches the final name only once that
 * has worked.
 */
#include "network/SFTPThumbnails.h"

#include "base/Files.h"
#include "media/HeifDecoder.h"
#include "network/RawDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace nimbrel::SFTPThumbnails {

namespace {

std::optional<QImage> decodeWithQt(const QByteArray& bytes, int side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size comes before any turning, but the box is square, so a rotated result still fits it.
    // 16384 x 16384 at four bytes a pixel is exactly 1 GiB and passes; a picture whose reader
    // reports no size is refused.
    const QSize size = reader.size();
    // The bound is checked before anything is decoded.
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > maxDecodedBytes)
        return std::nullopt;
    // Readers that can (JPEG) decode straight at the smaller size.
    if (std::max(size.width(), size.height()) > side)
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

std::optional<QImage> render(const QByteArray& bytes, const QString& extension, int side)
{
    if (bytes.isEmpty() || side < 1)
        return std::nullopt;
    std::optional<QImage> image;
    // Matched exactly: lower case and without a dot. Any other spelling goes to Qt's readers.
    if (extension == u"heic"_s || extension == u"heif"_s)
        image = HeifDecoder::decode(bytes, maxDecodedBytes);
    else if (extension == u"dng"_s)
        image = RawDecoder::decode(bytes, maxDecodedBytes,
                                   [side](const QByteArray& jpeg) { return decodeWithQt(jpeg, side); });
    else
        image = decodeWithQt(bytes, side);
    if (!image)
        return std::nullopt;
    // Catches decoders that return full-size pictures: 4000 x 3000 at side 256 becomes 256 x 192.
    // Smaller pictures are not enlarged.
    if (std::max(image->width(), image->height()) > side)
        image = image->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

std::optional<QString> write(const QImage& image, const QString& folder, const QString& id)
{
    const QString target = folder + u'/' + id + u".jpg"_s;
    const QString part = folder + u"/."_s + id + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".part"_s;
    QFile file(part);
    // The flush brings a late write error out here, while the earlier thumbnail is still in place.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        && image.convertToFormat(QImage::Format_RGB888).save(&file, "JPEG") && file.flush();
    file.close();
    if (!written || !files::removeItem(target) || !files::renameNoReplace(part, target)) {
        files::removeItem(part);
        return std::nullopt;
    }
    return target;
}

} // namespace nimbrel::SFTPThumbnails
