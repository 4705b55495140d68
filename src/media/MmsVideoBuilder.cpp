/*
 * Builds an MMS video from a file by trying encodings in turn until one fits the byte cap. build()
 * checks and probes the source, encodes each attempt into a private scratch folder, then reads the
 * accepted output into memory and makes a poster from it. The attachment holds only in-memory
 * data, so the folder can go when build() returns. Failures come back as an Error, which
 * errorText() turns into words for the user.
 */
#include "media/MmsVideoBuilder.h"

#include "base/Files.h"
#include "media/MmsVideoEncoding.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QUuid>

#include <sys/stat.h>

namespace nimbrel::mms::video {

namespace {
// The lookup goes by context and source text together, so changing a literal below, even its
// spacing, loses its translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("Composer", text);
}
} // namespace

QString mp4FileName(const QString& fileName)
{
    return renamed(fileName, QStringLiteral("video"), QStringLiteral(".mp4"));
}

std::optional<QString> errorText(Error error)
{
    switch (error) {
    case Error::cancelled: return std::nullopt;
    case Error::unreadable: return tr("That video couldn't be read.");
    case Error::notAVideo: return tr("That file isn't a video that can be sent.");
    case Error::tooLong: return tr("That video is too long to send as an MMS.  Try a clip under 30 seconds.");
    case Error::tooLarge: return tr("That video is too large to send as an MMS, even after compressing.  Try a shorter clip.");
    case Error::transcodeFailed: return tr("That video couldn't be prepared for sending.  Try a different clip.");
    }
    return std::nullopt;
}

} // namespace nimbrel::mms::video

namespace nimbrel::mms::video {

namespace {

// A fresh private folder under the cache for one build, gone on every way out.
class Scratch {
public:
    explicit Scratch(const QString& parent)
    {
        const QString path = parent + QStringLiteral("/mms-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // The path is kept only when both folders are ready; an empty path_ marks failure and
        // tells the destructor to remove nothing.
        if (files::ensurePrivateFolder(parent) && files::ensureOwnedPrivateFolder(path, true))
            path_ = path;
    }
    ~Scratch()
    {
        if (!path_.isEmpty())
            files::removeItem(path_);
    }
    bool isValid() const { return !path_.isEmpty(); }
    QString file(const QString& name) const { return path_ + u'/' + name; }

private:
    QString path_;
};

QByteArray jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(posterQuality);
    // A failed write, as with a null image, gives empty bytes, which build() takes as the sign to
    // use the placeholder.
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray placeholderPoster()
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromRgbF(0.15f, 0.15f, 0.17f));
    return jpeg(image);
}

// A regular file only: a FIFO named .mp4 would hold the build for ever.
bool isRegularFile(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::vector<Encoding> encodingsFor(std::chrono::microseconds duration)
{
    // The second fits the cap for the clip's length, audio and the container's share left aside.
    const double seconds = std::max(1.0, std::chrono::duration<double>(duration).count());
    // 85% of the cap in bits, spread over the clip, less 48,000 bits per second: 30 s gives
    // 4,760,000 / 30 - 48,000, about 110,666, and 10 s gives 428,000. Clips under a second count
    // as one, which also avoids dividing by zero.
    const auto fitted = qint64(double(byteCap) * 8 * 0.85 / seconds) - 48'000;
    // The larger picture goes first and has no set bitrate, so its size is known only once
    // encoded. The 40,000 floor takes over for clips longer than about 54 s.
    return {{640, 480, std::nullopt}, {320, 240, std::max<qint64>(40'000, fitted)}};
}

Result build(const QString& path, const std::atomic_bool& cancel, const QString& scratchParent, qint64 cap)
{
    if (cancel.load())
        return Error::cancelled;
    if (!isRegularFile(path) || !QFileInfo(path).isReadable())
        return Error::unreadable;
    const auto probed = probe(path, cancel);
    if (const auto* error = std::get_if<Error>(&probed))
        return *error;
    // A reference into `probed`, which must therefore outlive the loop.
    const Clip& clip = std::get<Clip>(probed);
    Scratch scratch(scratchParent);
    if (!scratch.isValid())
        return Error::transcodeFailed;
    const std::vector<Encoding> encodings = encodingsFor(clip.duration);
    for (size_t pass = 0; pass < encodings.size(); ++pass) {
        if (cancel.load())
            return Error::cancelled;
        const QString output = scratch.file(QStringLiteral("pass%1.mp4").arg(pass));
        const auto encoded = encode(path, clip, encodings[pass], output, cancel);
        // An encoding error ends the build; only an output over the cap leads to the next, smaller
        // attempt.
        if (const auto* error = std::get_if<Error>(&encoded))
            return *error;
        const qint64 length = std::get<qint64>(encoded);
        if (length > cap) {
            files::removeItem(output);
            continue;
        }
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly))
            return Error::transcodeFailed;
        const QByteArray bytes = file.readAll();
        if (bytes.isEmpty())
            return Error::transcodeFailed;
        // Taken from the encoded output, not the source, so the poster shows what is sent. A frame
        // that cannot be had does not fail the build.
        QByteArray poster = jpeg(firstFrame(output));
        if (poster.isEmpty())
            poster = placeholderPoster();
        PendingAttachment attachment;
        attachment.attachment = {mp4FileName(QFileInfo(path).fileName()), QString::fromLatin1(bytes.toBase64()),
                                 QStringLiteral("video/mp4")};
        // Decoded from the poster's own JPEG, so preview and jpegData show the same picture,
        // placeholder included.
        attachment.preview = QImage::fromData(poster, "JPEG");
        attachment.jpegData = poster;
        return attachment;
    }
    // Reached only when each encoding succeeded but came out over `cap`.
    return Error::tooLarge;
}

} // namespace nimbrel::mms::video
