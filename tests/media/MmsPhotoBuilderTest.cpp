/*
 * Checks the builder that turns a picture file into a JPEG attachment for an MMS. Helpers make the
 * sources in memory, from ordinary encoded pictures to hand-assembled headers; writeFile() puts
 * them in a temporary folder and photo::build() reads them from there. Its result holds either an
 * attachment or an error, so a test first checks which one it got. The accepted kinds, very large
 * photos and refusals have a test each.
 */
#include "media/MmsPhotoBuilder.h"

#include "support/TempFolder.h"
#include "support/WrittenFile.h"
#include "support/TestHeic.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
namespace photo = mms::photo;
using nimbrel::testing::writeFile;

namespace {

// Smooth colours compress well, so these pictures stay small as files. The integer scaling keeps a
// channel below 255: at width 300 the last column gives 299 * 255 / 300 = 254.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb(x * 255 / width, y * 255 / height, 128);
    }
    return image;
}

// Random pixels leave an encoder nothing to save, which makes a file too large without large
// dimensions. The OR sets the top byte to 0xff, as Format_RGB32 expects.
QImage noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = random->generate() | 0xff000000u;
    }
    return image;
}

// Plants a comment and a description in the file, so that a test can tell whether they survive the
// builder. The transformation is stored as metadata and the pixels stay unturned: 400x300 with a
// quarter turn must come out as 300x400. The image is taken by value because setText() changes it.
QByteArray encoded(QImage image, const char* format, QImageIOHandler::Transformations transformation = {})
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setTransformation(transformation);
    image.setText(u"Comment"_s, u"taken at home, 51.5N 0.1W"_s);
    writer.setText(u"Description"_s, u"private"_s);
    EXPECT_TRUE(writer.write(image)) << format;
    return buffer.data();
}

// The JPEG's marker segments before the picture data.
QList<int> markersOf(const QByteArray& jpeg)
{
    QList<int> markers;
    // Skips the two-byte start marker, which has no length field.
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xff) {
        const int marker = uchar(jpeg[at + 1]);
        markers.append(marker);
        // The start of scan is the last marker listed: compressed data follows it, which cannot be
        // stepped over by length.
        if (marker == 0xda)
            break;
        // A segment's length counts its own two bytes but not the marker's. A 65-byte body has
        // length 67, and the next marker lies 69 bytes on.
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return markers;
}

// A PNG whose header claims `side` pixels square, with a valid checksum, and nothing behind it.
QByteArray pngClaiming(quint32 side)
{
    QByteArray png = encoded(QImage(1, 1, QImage::Format_RGB32), "png");
    // The width follows the 8-byte signature, the 4-byte chunk length and the 4-byte chunk type,
    // hence offset 16; the height comes next at 20.
    qToBigEndian(side, png.data() + 16);
    qToBigEndian(side, png.data() + 20);
    quint32 crc = 0xffffffffu;
    // The checksum covers the chunk's type and its 13 data bytes, offsets 12 to 28, and is stored
    // right after them at 29. Without a matching one, a reader could refuse the file for damage
    // and never get to judge its size.
    for (qsizetype i = 12; i < 29; ++i) {
        crc ^= uchar(png[i]);
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied just when that bit was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    qToBigEndian(~crc, png.data() + 29);
    return png;
}

// A grey baseline JPEG of any size, made without an encoder: one Huffman code
// of a single zero bit for "no change" and one for "end of block", so every
// 8x8 block is two zero bits.
QByteArray greyJpeg(QSize size)
{
    const auto word = [](int value) {
        QByteArray bytes;
        bytes += char(value >> 8);
        return bytes += char(value & 0xff);
    };
    // The stored length includes its own two bytes, which is what markersOf() relies on too.
    const auto segment = [&word](quint8 marker, const QByteArray& body) {
        QByteArray bytes {"\xff"};
        bytes += char(marker);
        return bytes + word(int(body.size()) + 2) + body;
    };
    // Sixteen counts, one per code length from 1 to 16 bits, then the symbols: a single one-bit
    // code for symbol 0. The same bytes serve both tables, where 0 means no change in the first
    // and end of block in the second.
    const QByteArray oneCode = QByteArray(1, '\x01') + QByteArray(15, '\0') + QByteArray(1, '\0');
    QByteArray jpeg {"\xff\xd8"};
    jpeg += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    // Height comes before width in a frame header. The explicit length in this and the scan header
    // keeps the zero bytes, at which a plain string would end.
    jpeg += segment(0xc0, QByteArray(1, '\x08') + word(size.height()) + word(size.width()) + QByteArray("\x01\x01\x11\x00", 4));
    jpeg += segment(0xc4, QByteArray(1, '\x00') + oneCode);
    jpeg += segment(0xc4, QByteArray(1, '\x10') + oneCode);
    jpeg += segment(0xda, QByteArray("\x01\x01\x00\x00\x3f\x00", 6));
    // Both sides round up to whole blocks. 12000x9000 has 1500 * 1125 = 1,687,500 blocks, so
    // 3,375,000 bits or 421,875 bytes of zeros.
    const qint64 blocks = qint64((size.width() + 7) / 8) * ((size.height() + 7) / 8);
    jpeg += QByteArray(qsizetype((blocks * 2 + 7) / 8), '\0');
    return jpeg + QByteArray("\xff\xd9");
}

// Bytes that do not decode give a null image of size 0x0, which matches none of the expected
// sizes.
QSize sizeOf(const QByteArray& jpeg)
{
    return QImage::fromData(jpeg, "JPEG").size();
}

} // namespace

TEST(MmsPhotoBuilder, MakesAnUprightJpegOfTheUsualKinds)
{
    nimbrel::testing::TempFolder folder;
    // Only the first picture shrinks: its longer side goes from 4032 to 2048 and the other keeps
    // the ratio, 3024 * 2048 / 4032 = 1536. The smaller ones are not enlarged.
    const struct {
        QString name;
        QByteArray bytes;
        QSize result;
    } cases[] = {
        {u"IMG_0001.JPG"_s, encoded(gradient(4032, 3024), "jpeg"), {2048, 1536}},
        {u"portrait.jpg"_s, encoded(gradient(400, 300), "jpeg", QImageIOHandler::TransformationRotate90), {300, 400}},
        {u"IMG_4012.HEIC"_s, nimbrel::testing::heic(640, 480), {640, 480}},
        {u"scan.png"_s, encoded(gradient(300, 200), "png"), {300, 200}},
        {u"fax.tiff"_s, encoded(gradient(100, 120), "tiff"), {100, 120}},
        {u".jpg"_s, encoded(gradient(10, 10), "jpeg"), {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto result = photo::build(writeFile(folder, c.name, c.bytes));
        const auto* built = std::get_if<mms::PendingAttachment>(&result);
        ASSERT_TRUE(built);
        EXPECT_EQ(sizeOf(built->jpegData), c.result);
        EXPECT_EQ(built->attachment.mimeType, u"image/jpeg");
        EXPECT_EQ(QByteArray::fromBase64(built->attachment.base64EncodedFile.toLatin1()), built->jpegData);
        EXPECT_FALSE(built->attachment.base64EncodedFile.contains(u'\n'));
        EXPECT_EQ(built->preview.size(), c.result);
        // Nothing of the source's text or EXIF goes along.
        const QList<int> markers = markersOf(built->jpegData);
        EXPECT_FALSE(markers.contains(0xfe)) << "a comment";
        EXPECT_FALSE(markers.contains(0xe1)) << "EXIF";
    }
    // The portrait came out upright: taller than wide, with no orientation left to apply.
    const auto portrait = photo::build(folder.file(u"portrait.jpg"_s));
    // QBuffer takes a non-const pointer though it is only read from here. It does not copy the
    // bytes, so `portrait` has to outlive it.
    QBuffer buffer(const_cast<QByteArray*>(&std::get<mms::PendingAttachment>(portrait).jpegData));
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    EXPECT_EQ(std::get<mms::PendingAttachment>(photo::build(folder.file(u"IMG_4012.HEIC"_s))).attachment.fileName,
              u"IMG_4012.jpg");
    // A name that is nothing but an extension has no stem to keep, so a default one takes its
    // place.
    EXPECT_EQ(std::get<mms::PendingAttachment>(photo::build(folder.file(u".jpg"_s))).attachment.fileName, u"image.jpg");
}

// A phone camera's largest photos attach, scaled as they are read: judged by
// their whole size they would be refused as too much to decode.
TEST(MmsPhotoBuilder, TakesTheLargestCamerasPhotos)
{
    nimbrel::testing::TempFolder folder;
    // These are 108 and 199 megapixels. Decoded whole at four bytes a pixel, the second would take
    // 799,027,200 bytes.
    for (const QSize size : {QSize(12000, 9000), QSize(16320, 12240)}) {
        const QString name = u"%1MP.jpg"_s.arg(qint64(size.width()) * size.height() / 1'000'000);
        const auto result = photo::build(writeFile(folder, name, greyJpeg(size)));
        const auto* built = std::get_if<mms::PendingAttachment>(&result);
        ASSERT_TRUE(built) << name.toStdString();
        EXPECT_EQ(sizeOf(built->jpegData), QSize(2048, 1536)) << name.toStdString();
    }
}

TEST(MmsPhotoBuilder, RefusesWhatItCannotOrMustNotRead)
{
    nimbrel::testing::TempFolder folder;
    const QString fifo = folder.file(u"pipe.jpg"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The extension does not decide: text named .jpg is refused for its content. The PNG claiming
    // 60000 pixels a side is turned away as no image, while the noise has an acceptable size and
    // fails only once its JPEG is over the cap.
    const struct {
        QString path;
        photo::Error error;
    } cases[] = {
        {writeFile(folder, u"empty.jpg"_s, {}), photo::Error::unreadable},
        {fifo, photo::Error::unreadable}, // read, it would block for ever
        {folder.path(), photo::Error::unreadable},
        {folder.file(u"missing.jpg"_s), photo::Error::unreadable},
        {writeFile(folder, u"notes.jpg"_s, "just some text"), photo::Error::notAnImage},
        {writeFile(folder, u"bomb.png"_s, pngClaiming(60000)), photo::Error::notAnImage},
        {writeFile(folder, u"noise.png"_s, encoded(noise(2048), "png")), photo::Error::tooLargeAfterDownscale},
    };
    for (const auto& c : cases) {
        const auto result = photo::build(c.path);
        ASSERT_TRUE(std::holds_alternative<photo::Error>(result)) << c.path.toStdString();
        EXPECT_EQ(std::get<photo::Error>(result), c.error) << c.path.toStdString();
    }
    EXPECT_TRUE(photo::fitsCap(1'000'000));
    EXPECT_FALSE(photo::fitsCap(1'000'001));
    // An empty encoding does not count as fitting, so the range is 1 to 1,000,000 bytes.
    EXPECT_FALSE(photo::fitsCap(0));
    EXPECT_EQ(photo::errorText(photo::Error::unreadable), u"That file couldn't be read.");
    EXPECT_EQ(photo::errorText(photo::Error::notAnImage), u"Only images can be attached right now.");
    EXPECT_EQ(photo::errorText(photo::Error::tooLargeAfterDownscale),
              u"That photo is too large to send as an MMS, even after resizing.");
    EXPECT_FALSE(photo::errorText(photo::Error::cancelled));
}
