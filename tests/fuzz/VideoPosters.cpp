// The first picture of a video from the phone (an MMS part, a file, a photo
// of the library), through FFmpeg held to the containers phones record and
// to plain files: bounded in what it reads and decodes, and fitted to its side.
#include "FuzzSupport.h"

#include "media/VideoPosterFrame.h"

#include <QFile>
#include <QImage>

#include <array>

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte names the file as a phone would, the second the side.
    static const std::array<QString, 6> names {QStringLiteral("clip.mp4"), QStringLiteral("clip.mov"),
                                               QStringLiteral("clip.3gp"), QStringLiteral("clip.webm"),
                                               QStringLiteral("clip.mkv"), QStringLiteral("voice.m4a")};
    const QString file = fuzz::scratchFolder().filePath(names[data[0] % names.size()]);
    const int side = 1 + data[1] % 255;
    {
        QFile video(file);
        fuzz::require(video.open(QIODevice::WriteOnly | QIODevice::Truncate));
        video.write(reinterpret_cast<const char*>(data + 2), qint64(size - 2));
    }
    const std::optional<QImage> poster = VideoPosterFrame::grab(file, side, 4 << 20, 64 << 20);
    QFile::remove(file);
    if (poster) {
        fuzz::require(!poster->isNull());
        fuzz::require(std::max(poster->width(), poster->height()) <= side);
    }
    return 0;
}
