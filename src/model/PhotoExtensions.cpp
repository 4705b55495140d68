/*
 * Classifies files by name alone: `of` extracts a lower-cased extension, and the two tests look it
 * up in fixed sets. They do not lower-case it themselves, so "JPG" passed directly matches
 * neither.
 */
#include "model/PhotoExtensions.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace nimbrel::PhotoExtensions {

QString of(QStringView fileName)
{
    // Folders are cut off first, so the dot in "a.b/photo" does not count. Without a slash, -1 + 1
    // keeps the whole name.
    const QStringView name = fileName.sliced(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.sliced(dot + 1).toString().toLower();
}

bool isImage(const QString& extension)
{
    static const QSet<QString> images {u"jpg"_s,  u"jpeg"_s, u"png"_s, u"heic"_s, u"heif"_s, u"gif"_s,
                                       u"webp"_s, u"bmp"_s,  u"tiff"_s, u"tif"_s, u"dng"_s};
    return images.contains(extension);
}

bool isVideo(const QString& extension)
{
    static const QSet<QString> videos {u"mp4"_s, u"mov"_s, u"m4v"_s,  u"3gp"_s,
                                       u"3gpp"_s, u"mkv"_s, u"webm"_s, u"avi"_s};
    return videos.contains(extension);
}

} // namespace nimbrel::PhotoExtensions
