/*
 * Sorts files into kinds by name alone, without opening them, and converts kinds to and from their
 * raw texts. fromRawText hands allFileKinds to caseWithRawText, so a new kind needs an entry in
 * that array as well as in the switch here.
 */
#include "model/FileKind.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace nimbrel {

template <>
QString rawText(FileKind value)
{
    switch (value) {
    case FileKind::image: return QStringLiteral("image");
    case FileKind::video: return QStringLiteral("video");
    case FileKind::document: return QStringLiteral("document");
    case FileKind::audio: return QStringLiteral("audio");
    case FileKind::archive: break;
    }
    return QStringLiteral("archive");
}

template <>
std::optional<FileKind> fromRawText(QStringView text)
{
    return caseWithRawText<FileKind>(text, allFileKinds);
}

FileKind fileKindForPath(QStringView path)
{
    static const QSet<QString> images {u"jpg"_s,  u"jpeg"_s, u"png"_s, u"gif"_s, u"heic"_s, u"heif"_s,
                                       u"webp"_s, u"bmp"_s,  u"tif"_s, u"tiff"_s, u"svg"_s};
    static const QSet<QString> videos {u"mp4"_s, u"mov"_s, u"m4v"_s, u"avi"_s, u"mkv"_s, u"webm"_s,
                                       u"3gp"_s, u"wmv"_s, u"flv"_s, u"mpg"_s, u"mpeg"_s};
    static const QSet<QString> audio {u"mp3"_s, u"m4a"_s, u"aac"_s,  u"wav"_s, u"flac"_s, u"ogg"_s,
                                      u"oga"_s, u"opus"_s, u"wma"_s, u"aiff"_s, u"aif"_s};
    static const QSet<QString> archives {u"zip"_s, u"tar"_s, u"gz"_s, u"tgz"_s, u"rar"_s,
                                         u"7z"_s,  u"bz2"_s, u"xz"_s, u"zst"_s};

    // Without a slash lastIndexOf gives -1, so the slice starts at 0 and keeps the whole path; a
    // path ending in a slash leaves an empty name.
    const QStringView name = path.sliced(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: "backup.tar.GZ" gives "gz", an archive, and ".png" gives "png", an
    // image.
    const QString extension = dot < 0 ? QString() : name.sliced(dot + 1).toString().toLower();
    if (images.contains(extension))
        return FileKind::image;
    if (videos.contains(extension))
        return FileKind::video;
    if (audio.contains(extension))
        return FileKind::audio;
    if (archives.contains(extension))
        return FileKind::archive;
    return FileKind::document;
}

} // namespace nimbrel
