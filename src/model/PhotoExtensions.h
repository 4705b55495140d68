#pragma once

#include <QString>
#include <QStringView>

// Which files on the phone are photos and videos, by extension.
namespace nimbrel::PhotoExtensions {

// The text after the name's last dot, lower-cased; empty when there is none.
QString of(QStringView fileName);
// jpg, jpeg, png, heic, heif, gif, webp, bmp, tiff, tif, dng
bool isImage(const QString& extension);
// mp4, mov, m4v, 3gp, 3gpp, mkv, webm, avi
bool isVideo(const QString& extension);

} // namespace nimbrel::PhotoExtensions
