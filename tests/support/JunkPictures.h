#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace nimbrel::testing {

// A small PNG whose header claims `side` by `side` pixels, with a header
// checksum that holds, so a reader believes the claim until it decodes.
inline QByteArray pngClaiming(quint32 side)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const quint32 big = qToBigEndian(side);
    bytes.replace(16, 4, reinterpret_cast<const char*>(&big), 4);
    bytes.replace(20, 4, reinterpret_cast<const char*>(&big), 4);
    quint32 crc = 0xffffffffu; // over the chunk's type and data, as PNG counts it
    for (int at = 12; at < 29; ++at) {
        crc ^= quint8(bytes[at]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    const quint32 sum = qToBigEndian(crc ^ 0xffffffffu);
    bytes.replace(29, 4, reinterpret_cast<const char*>(&sum), 4);
    return bytes;
}

} // namespace nimbrel::testing
