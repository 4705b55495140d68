#include "ui/common/PreviewContent.h"

#include "media/HeifDecoder.h"
#include "media/SoundProbe.h"
#include "media/VideoPosterFrame.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

namespace nimbrel {

namespace {

bool isA(const QMimeType& type, const char* name)
{
    return type.inherits(QString::fromLatin1(name));
}

bool startsWith(const QMimeType& type, const char* prefix)
{
    return type.name().startsWith(QLatin1StringView(prefix));
}

QImage fitted(QImage image, QSize box)
{
    if (image.width() > box.width() || image.height() > box.height())
        return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

// Decoded at the size it is shown at, upright; null when the header claims
// more than the limit or it does not decode.
QImage readPicture(const QString& path, QSize box)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    if (!full.isValid() || qint64(full.width()) * full.height() * 4 > PreviewContent::maxDecodedBytes)
        return {};
    if (full.width() > box.width() || full.height() > box.height())
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

QImage readHeif(const QString& path, QSize box)
{
    QFile file(path);
    if (file.size() > PreviewContent::maxHeifBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QImage> decoded = HeifDecoder::decode(file.readAll(), PreviewContent::maxDecodedBytes);
    return decoded ? fitted(*decoded, box) : QImage();
}

} // namespace

PreviewContent PreviewContent::load(const QString& path, QSize box)
{
    PreviewContent content;
    const QFileInfo info(path);
    content.fileName = info.fileName();
    content.byteSize = info.size();
    const QMimeDatabase types;
    const QMimeType named = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // A picture named as one (or not named at all) is known by its reader's
    // look at the header, without the content rules of every other kind.
    if (named.isDefault() || startsWith(named, "image/")) {
        if (isA(named, "image/heif") || isA(named, "image/avif"))
            content.picture = readHeif(path, box);
        else if (QImageReader(path).canRead())
            content.picture = readPicture(path, box);
        if (!content.picture.isNull()) {
            content.kind = Kind::image;
            return content;
        }
    }
    const QMimeType type = types.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    // A name that claims another kind than the bytes show (a text named "x.mp4")
    // is shown as a plain file: neither the name nor the bytes are trusted.
    if (!named.isDefault() && !named.inherits(type.name()) && !type.inherits(named.name())
        && named.name().section(u'/', 0, 0) != type.name().section(u'/', 0, 0))
        return content;
    if (startsWith(type, "image/")) {
        content.picture = isA(type, "image/heif") || isA(type, "image/avif") ? readHeif(path, box) : readPicture(path, box);
        if (!content.picture.isNull())
            content.kind = Kind::image;
    } else if (startsWith(type, "video/")) {
        // Only what FFmpeg opens within its whitelist is handed to the player.
        const std::optional<QImage> poster = VideoPosterFrame::grab(path, std::max(box.width(), box.height()),
                                                                    maxPosterBytesRead, maxDecodedBytes);
        if (poster) {
            content.kind = Kind::video;
            content.picture = *poster;
        }
    } else if (startsWith(type, "audio/")) {
        // Held to the same whitelists before the player sees it.
        if (SoundProbe::isPlayable(path))
            content.kind = Kind::audio;
    } else if (isA(type, "text/plain")) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.read(maxTextBytes);
            content.textCut = !file.atEnd();
            content.text = QString::fromUtf8(bytes);
            content.kind = Kind::text;
        }
    }
    return content;
}

} // namespace nimbrel
