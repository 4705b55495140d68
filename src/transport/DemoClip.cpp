/*
 * Builds an AVI film and a WAV chime in memory as nested RIFF chunks. film() takes its JPEG frames
 * from panFrames() and wraps them in headers and an index whose offsets must match the bytes of
 * the movie list. chime() computes samples of a sine wave and wraps them the same way. Numbers go
 * through put16() and put32(), since RIFF is little-endian, and chunk() adds lengths and padding.
 */
#include "transport/DemoClip.h"

#include "transport/DemoPhotoPicture.h"

#include <QBuffer>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace nimbrel::demo_clip {

namespace {

constexpr int frameWidth = 480;
constexpr int frameHeight = 270;
constexpr int framesPerSecond = 12;
// Three seconds at 12 frames each: 36 frames.
constexpr int frameCount = 3 * framesPerSecond;

void put32(QByteArray& bytes, quint32 value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

void put16(QByteArray& bytes, quint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

// A RIFF chunk: its code, its length and its data, padded to an even length.
QByteArray chunk(const char* code, const QByteArray& data)
{
    // The code must have four characters. The length leaves out the padding byte: 5 bytes of data
    // give a length of 5 and a chunk of 4 + 4 + 5 + 1 = 14 bytes.
    QByteArray bytes(code, 4);
    put32(bytes, quint32(data.size()));
    bytes += data;
    if (data.size() % 2)
        bytes += '\0';
    return bytes;
}

// The type counts as data, so the list's length includes its four bytes.
QByteArray listOf(const char* type, const QByteArray& data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

QList<QByteArray> panFrames(const QString& assetName)
{
    const QImage picture =
        demoPhotoPicture(assetName).scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // With a picture of 640 by 480, travel is 160 and top is 105, which centres the strip
    // vertically.
    const int travel = picture.width() - frameWidth;
    const int top = (picture.height() - frameHeight) / 2;
    QList<QByteArray> frames;
    for (int i = 0; i < frameCount; ++i) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // Dividing by frameCount - 1 lets the last frame reach the right edge: frame 0 starts at
        // 0, frame 1 at 160 / 35 = 4 and frame 35 at 160, where 160 + 480 = 640.
        picture.copy(travel * i / (frameCount - 1), top, frameWidth, frameHeight).save(&buffer, "JPEG", 80);
        frames.append(jpeg);
    }
    return frames;
}

} // namespace

QByteArray film(const QString& assetName)
{
    const QList<QByteArray> frames = panFrames(assetName);
    quint32 largest = 0;
    for (const QByteArray& frame : frames)
        largest = std::max(largest, quint32(frame.size()));

    QByteArray mainHeader;
    // Microseconds per frame: 83333.
    put32(mainHeader, 1'000'000 / framesPerSecond);
    // An upper bound for the bytes per second, as if each frame were the largest.
    put32(mainHeader, largest * framesPerSecond);
    put32(mainHeader, 0);
    put32(mainHeader, 0x10); // has an index
    put32(mainHeader, frameCount);
    put32(mainHeader, 0);
    put32(mainHeader, 1); // streams
    put32(mainHeader, largest);
    put32(mainHeader, frameWidth);
    put32(mainHeader, frameHeight);
    mainHeader += QByteArray(16, '\0');

    QByteArray streamHeader("vidsMJPG", 8);
    put32(streamHeader, 0);
    put16(streamHeader, 0);
    put16(streamHeader, 0);
    put32(streamHeader, 0);
    put32(streamHeader, 1); // scale
    // Rate over scale is the frame rate, 12 / 1; it must agree with the frame time in the main
    // header.
    put32(streamHeader, framesPerSecond);
    put32(streamHeader, 0);
    put32(streamHeader, frameCount);
    put32(streamHeader, largest);
    put32(streamHeader, 0xFFFFFFFF); // default quality
    put32(streamHeader, 0);
    put16(streamHeader, 0);
    put16(streamHeader, 0);
    put16(streamHeader, frameWidth);
    put16(streamHeader, frameHeight);

    QByteArray format;
    // The size of this format block itself: 24 bytes of fields up to the image size, then 16 zero
    // bytes.
    put32(format, 40);
    put32(format, frameWidth);
    put32(format, frameHeight);
    put16(format, 1);
    put16(format, 24);
    format += "MJPG";
    put32(format, frameWidth * frameHeight * 3);
    format += QByteArray(16, '\0');

    QByteArray movie;
    QByteArray index;
    for (const QByteArray& frame : frames) {
        index += "00dc";
        put32(index, 0x10); // a key frame
        // Read before the frame is appended, so it points at the frame's own chunk. The first is
        // at 4; after a frame of 1001 bytes the next is at 4 + 8 + 1001 + 1 = 1014.
        put32(index, quint32(4 + movie.size())); // from the list's type
        put32(index, quint32(frame.size()));
        movie += chunk("00dc", frame);
    }

    const QByteArray headers =
        listOf("hdrl", chunk("avih", mainHeader) + listOf("strl", chunk("strh", streamHeader) + chunk("strf", format)));
    return chunk("RIFF", QByteArray("AVI ", 4) + headers + listOf("movi", movie) + chunk("idx1", index));
}

QByteArray chime()
{
    constexpr int rate = 16'000;
    constexpr int samples = rate * 2;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // The time runs on through both notes while the fade starts again at each full second.
        // Both pitches are whole numbers of hertz, so the wave crosses zero where the note changes
        // and does not click.
        const double t = double(i) / rate;
        const double pitch = i < samples / 2 ? 660.0 : 880.0;
        const double fade = std::exp(-3.0 * std::fmod(t, 1.0)); // each note dies away
        // The peak of 6000 fits well within 16 bits. The cast by way of qint16 keeps the sign
        // bits: -1 is written as 0xFFFF.
        put16(pcm, quint16(qint16(std::lround(6000.0 * fade * std::sin(2.0 * std::numbers::pi * pitch * t)))));
    }
    QByteArray format;
    put16(format, 1); // PCM
    put16(format, 1); // mono
    put32(format, rate);
    // Bytes per second, then below it bytes per sample and bits per sample; the three must agree:
    // 16000 * 2 = 32000.
    put32(format, rate * 2);
    put16(format, 2);
    put16(format, 16);
    return chunk("RIFF", QByteArray("WAVE", 4) + chunk("fmt ", format) + chunk("data", pcm));
}

} // namespace nimbrel::demo_clip
