#include "media/MmsPhotoBuilder.h"

#include "media/HeifDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nimbrel::mms::photo {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Composer", text);
}

constexpr qint64 decodeBytes = qint64(decodeMegabytes) << 20;

// The whole file, read only when it is a regular file of at most the limit;
// a FIFO or a device is refused without a read that could block.
std::optional<QByteArray> readSource(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 && info.st_size <= maxSourceBytes) {
        QFile file;
        if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            QByteArray read = file.readAll();
            if (read.size() == info.st_size)
                bytes = std::move(read);
        }
    }
    ::close(descriptor);
    return bytes;
}

bool looksLikeHeif(const QByteArray& bytes)
{
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp")
        return false;
    const QByteArray brand = bytes.mid(8, 4);
    return brand == "heic" || brand == "heix" || brand == "mif1" || brand == "msf1" || brand == "heim" || brand == "heis" ||
           brand == "hevc";
}

// Upright and at most `maxPixelSize` on its longer side. What the decode
// allocates is bounded: a decoder that scales as it reads (JPEG's) holds
// about the target size, any other the whole picture first, and a picture
// past either bound is refused unread.
std::optional<QImage> decodeScaled(const QByteArray& bytes, int maxPixelSize)
{
    if (looksLikeHeif(bytes)) {
        std::optional<QImage> decoded = HeifDecoder::decode(bytes, decodeBytes);
        if (!decoded || decoded->isNull())
            return std::nullopt;
        if (decoded->width() > maxPixelSize || decoded->height() > maxPixelSize)
            *decoded = decoded->scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return decoded;
    }
    QByteArray held = bytes;
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    reader.setAllocationLimit(decodeMegabytes);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || qint64(full.width()) * full.height() > maxSourcePixels)
        return std::nullopt;
    QSize target = full;
    if (full.width() > maxPixelSize || full.height() > maxPixelSize)
        target = full.scaled(maxPixelSize, maxPixelSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const QSize decoded = reader.supportsOption(QImageIOHandler::ScaledSize) ? target : full;
    if (qint64(decoded.width()) * decoded.height() * 4 > decodeBytes)
        return std::nullopt;
    if (target != full)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

struct Encoded {
    QByteArray jpeg;
    QImage picture; // what was encoded, which serves as the preview without a second decode
};

std::optional<Encoded> encodeScaled(const QByteArray& bytes, int maxPixelSize, int quality)
{
    const std::optional<QImage> image = decodeScaled(bytes, maxPixelSize);
    if (!image)
        return std::nullopt;
    // An opaque decode (a JPEG's) is written as it is; any other is laid on
    // white first, as a JPEG holds no transparency.
    QImage picture = *image;
    if (picture.format() != QImage::Format_RGB32) {
        QImage onWhite(picture.size(), QImage::Format_RGB32);
        onWhite.fill(Qt::white);
        QPainter(&onWhite).drawImage(0, 0, picture);
        picture = std::move(onWhite);
    }
    // A view of the pixels carries none of the source's text, which the
    // writer would otherwise put in the JPEG as comments.
    const QImage plain(picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), picture.format());
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(plain) || jpeg.isEmpty())
        return std::nullopt;
    return Encoded {jpeg, picture};
}

} // namespace

bool fitsCap(qint64 jpegBytes)
{
    return jpegBytes >= 1 && jpegBytes <= byteCap;
}

QString jpegFileName(const QString& fileName)
{
    return renamed(fileName, QStringLiteral("image"), QStringLiteral(".jpg"));
}

Result build(const QString& path)
{
    const std::optional<QByteArray> bytes = readSource(path);
    if (!bytes)
        return Error::unreadable;
    std::optional<Encoded> encoded = encodeScaled(*bytes, maxPixelSize, quality);
    if (!encoded)
        return Error::notAnImage;
    if (!fitsCap(encoded->jpeg.size()))
        return Error::tooLargeAfterDownscale;
    PendingAttachment attachment;
    attachment.attachment = {jpegFileName(QFileInfo(path).fileName()), QString::fromLatin1(encoded->jpeg.toBase64()),
                             QStringLiteral("image/jpeg")};
    attachment.preview = std::move(encoded->picture);
    attachment.jpegData = std::move(encoded->jpeg);
    return attachment;
}

std::optional<QString> errorText(Error error)
{
    switch (error) {
    case Error::cancelled: return std::nullopt;
    case Error::unreadable: return tr("That file couldn't be read.");
    case Error::notAnImage: return tr("Only images can be attached right now.");
    case Error::tooLargeAfterDownscale: return tr("That photo is too large to send as an MMS, even after resizing.");
    }
    return std::nullopt;
}

} // namespace nimbrel::mms::photo
