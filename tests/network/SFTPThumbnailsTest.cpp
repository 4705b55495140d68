/*
 * Checks how thumbnails are made from the bytes of a photo and how they are stored. render() picks
 * a decoder by the extension, fits the picture to the long side it is given and returns nothing
 * for bytes it cannot or will not decode; write() saves an image under its id in a folder. The
 * pictures are made in memory, with known sizes and colours, so the results can be checked by size
 * and by a pixel in the middle.
 */
#include "network/SFTPThumbnails.h"

#include "TestDng.h"
#include "support/TestHeic.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::heic;

namespace {

// Encodes in memory, so the tests need no sample files on disk.
QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

} // namespace

TEST(SFTPThumbnails, ScalesEveryKindToTheLongSide)
{
    const QImage wide = [] {
        QImage image(1000, 500, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }();
    // The long side becomes 320 and the other follows: 1000 x 500 shrinks by 0.32 to 320 x 160,
    // and 640 x 480 by half to 320 x 240.
    const struct {
        QByteArray bytes;
        QString extension;
        QSize size;
    } cases[] = {
        {encoded(wide, "JPEG"), u"jpg"_s, {320, 160}},
        {encoded(wide, "PNG"), u"png"_s, {320, 160}},
        {encoded(wide.scaled(200, 100), "BMP"), u"bmp"_s, {200, 100}}, // never enlarged
        {heic(640, 480), u"heic"_s, {320, 240}},
    };
    for (const auto& c : cases) {
        const auto image = SFTPThumbnails::render(c.bytes, c.extension, 320);
        ASSERT_TRUE(image) << c.extension.toStdString();
        EXPECT_EQ(image->size(), c.size) << c.extension.toStdString();
    }
    const auto orange = SFTPThumbnails::render(heic(64, 48), u"heic"_s, 320);
    ASSERT_TRUE(orange);
    // At 64 x 48 the picture keeps its size, so this is its middle. The margin of 12 allows for
    // lossy coding.
    EXPECT_NEAR(qRed(orange->pixel(32, 24)), 200, 12);
    EXPECT_FALSE(SFTPThumbnails::render("not a picture", u"jpg"_s, 320));
    // The extension decides the decoder: a sound JPEG under the name heic is refused, not
    // recognised by its content.
    EXPECT_FALSE(SFTPThumbnails::render(encoded(wide, "JPEG"), u"heic"_s, 320));
}

// A photo whose header claims more pixels than the bound is never decoded,
// whatever its coded picture holds.
TEST(SFTPThumbnails, RefusesPicturesBeyondTheAllocationLimit)
{
    QByteArray photo = heic(64, 48);
    // The untouched photo renders, so the refusal below comes from the changed size alone.
    ASSERT_TRUE(SFTPThumbnails::render(photo, u"heic"_s, 320));
    // The spatial extent boxes now claim 20000 x 20000 pixels (1.6 GB decoded).
    const char claimed[8] = {0, 0, 0x4e, 0x20, 0, 0, 0x4e, 0x20};
    int patched = 0;
    // The size follows the four letters of the box type and four bytes of version and flags, hence
    // the 8. A file may hold several such boxes, and all are changed.
    for (qsizetype extent = photo.indexOf("ispe"); extent > 0; extent = photo.indexOf("ispe", extent + 1), ++patched)
        std::memcpy(photo.data() + extent + 8, claimed, sizeof claimed);
    ASSERT_GT(patched, 0);
    EXPECT_FALSE(SFTPThumbnails::render(photo, u"heic"_s, 320));
}

TEST(SFTPThumbnails, ReplacesTheThumbnailWholeThroughAPart)
{
    nimbrel::testing::TempFolder temp;
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const auto path = SFTPThumbnails::write(image, temp.path(), u"sftp-1"_s);
    ASSERT_EQ(path, temp.file(u"sftp-1.jpg"_s));
    EXPECT_EQ(QImageReader(*path).format(), "jpeg");

    // Whatever stands in its place is replaced, never written through.
    const QString outside = temp.file(u"outside"_s);
    QFile(outside).open(QIODevice::WriteOnly);
    QFile::remove(*path);
    // A link now stands where the thumbnail belongs. Writing through it would fill the outside
    // file, whose size must stay 0.
    ASSERT_TRUE(QFile::link(outside, *path));
    EXPECT_EQ(SFTPThumbnails::write(image, temp.path(), u"sftp-1"_s), path);
    EXPECT_FALSE(QFileInfo(*path).isSymLink());
    EXPECT_EQ(QFileInfo(outside).size(), 0);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2); // no part left
}

TEST(SFTPThumbnails, DrawsADngFromItsPreviewOrItsSensorData)
{
    nimbrel::testing::TestDng dng;
    // Sensor data and preview differ in shape, so the size of the result tells which of the two
    // was drawn.
    dng.rawSize = {80, 24};
    // Orientation 6 is a quarter turn, which swaps width and height in both results.
    dng.orientation = 6;
    const auto preview = SFTPThumbnails::render(dng.bytes(), u"dng"_s, 320);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->size(), QSize(16, 32)); // 32 x 16, turned a quarter
    EXPECT_NEAR(qRed(preview->pixel(8, 16)), 200, 12);
    EXPECT_NEAR(qGreen(preview->pixel(8, 16)), 120, 12);

    // Without one, the sensor's 80 x 24 developed at half size, turned.
    dng.withPreview = false;
    const auto developed = SFTPThumbnails::render(dng.bytes(), u"dng"_s, 320);
    ASSERT_TRUE(developed);
    // Half of 80 x 24 is 40 x 12, and the turn makes it 12 x 40.
    EXPECT_EQ(developed->size(), QSize(12, 40));
    // Developed colours are not exact, so only the balance of red over blue is checked.
    EXPECT_GT(qRed(developed->pixel(6, 20)), qBlue(developed->pixel(6, 20)));
    EXPECT_FALSE(SFTPThumbnails::render("not a picture", u"dng"_s, 320));
}
