#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace nimbrel {

// What the preview window shows of one local file. What a file is comes from
// its bytes; a name that claims another kind (a text file named "x.mp4")
// makes it a plain file.
struct PreviewContent {
    enum class Kind { image, text, video, audio, other };

    // Past these, a file shows as any other file.
    static constexpr qint64 maxTextBytes = 512 * 1024;
    static constexpr qint64 maxHeifBytes = 64ll << 20;
    static constexpr qint64 maxDecodedBytes = 128ll << 20;
    static constexpr qint64 maxPosterBytesRead = 64ll << 20;

    Kind kind = Kind::other;
    QString fileName;
    qint64 byteSize = 0;
    QImage picture; // the image fitted into the box, or the video's poster frame
    QString text;   // plain text, cut at maxTextBytes
    bool textCut = false;

    // Reads the file and makes it ready to show in `box` (device pixels).
    // Waits on the disk and the codecs: call it off the main thread.
    static PreviewContent load(const QString& path, QSize box);
};

} // namespace nimbrel
