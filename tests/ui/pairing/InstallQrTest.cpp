/*
 * Draws the install code the way the screen would and reads it back with a real barcode scanner,
 * so the test covers the picture and not just the text handed in. drawn() renders a tile at a
 * pixel ratio and decode() turns that picture into the bytes found. The other tests look at pixels
 * directly: the white border, hard edges at scale 2, and the symbol that stands in when a text
 * cannot be encoded.
 */
#include "model/ProductAddresses.h"
#include "ui/pairing/InstallQr.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <zbar.h>

using namespace nimbrel;

namespace {
// What a camera reads from the picture: every symbol zbar finds, as bytes.
QList<QByteArray> decode(const QImage& picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray luma;
    // Copied row by row because QImage pads each row to a multiple of four bytes. A picture 78
    // pixels wide has 80 bytes to a row, and the two extra would shift every following row for the
    // scanner.
    for (int y = 0; y < grey.height(); ++y)
        luma.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar::ImageScanner scanner;
    // Everything is turned off before QR is turned on; the other way round this line would undo
    // it.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1); // the bytes as encoded, no charset guess
    // Y800 is one byte of brightness per pixel. The image only points at the bytes, so luma has to
    // live until the scan is done.
    zbar::Image image(unsigned(grey.width()), unsigned(grey.height()), "Y800", luma.constData(), unsigned(luma.size()));
    scanner.scan(image);
    QList<QByteArray> found;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol)
        found.append(QByteArray::fromStdString(symbol->get_data()));
    return found;
}

// The tile as drawn on screen at a device pixel ratio.
QImage drawn(InstallQr& tile, qreal ratio)
{
    // A 78 pixel tile at ratio 2 gives 156 by 156 real pixels. With the ratio set on the picture,
    // the tile still draws in its own 78 units.
    QImage picture(tile.size() * ratio, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(ratio);
    // Grey, so that white found later was painted by the tile and not left over from the fill.
    picture.fill(Qt::gray);
    tile.render(&picture);
    return picture;
}
} // namespace

TEST(InstallQr, TheTileDecodesToExactlyTheListingAtScaleOneAndTwo)
{
    const QString listing = product::installListingAddress();
    ASSERT_TRUE(listing.endsWith(u"/store/apps/details?id=org.kde.kdeconnect_tp"));
    // The second address has letters outside ASCII, which checks that the code carries UTF-8.
    for (const QString& text : {listing, product::installListingAddressOn(QStringLiteral("bücher-läden.example"))}) {
        InstallQr tile(text, 78);
        ASSERT_TRUE(tile.hasCode());
        for (qreal ratio : {1.0, 2.0}) {
            const QList<QByteArray> read = decode(drawn(tile, ratio));
            ASSERT_EQ(read.size(), 1) << ratio;
            EXPECT_EQ(read[0], text.toUtf8()) << text.toStdString() << " at " << ratio;
        }
    }
}

TEST(InstallQr, TheCodeKeepsAQuietZoneAndIsDrawnWithoutSmoothing)
{
    const QImage code = InstallQr::codeImage(product::installListingAddress());
    ASSERT_FALSE(code.isNull());
    // The quiet zone: every pixel of the border modules white.
    for (int i = 0; i < code.width(); ++i)
        for (int edge = 0; edge < InstallQr::quietModules; ++edge) {
            // The index i serves as column here and as row in the next line, covering the top rows
            // and the left columns.
            EXPECT_EQ(qGray(code.pixel(i, edge)), 255);
            EXPECT_EQ(qGray(code.pixel(edge, i)), 255);
        }
    // Drawn at scale 2, every pixel is black or white: nothing was smoothed.
    InstallQr tile(product::installListingAddress(), 78);
    const QImage picture = drawn(tile, 2.0);
    // Leaves out 14 real pixels on each side, 7 of the tile's own, so that the tile's edge stays
    // out of the check. Of 156 pixels, 14 to 141 are looked at.
    const QRect inner = QRect(QPoint(0, 0), picture.size()).adjusted(14, 14, -14, -14);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const int grey = qGray(picture.pixel(x, y));
            ASSERT_TRUE(grey == 0 || grey == 255) << x << "," << y << " is " << grey;
        }
}

TEST(InstallQr, ATextTooLongForACodeShowsTheSymbolOnTheTile)
{
    // The largest QR code holds 2953 bytes, so 3000 cannot fit at any size or correction level.
    const QString tooLong(3000, u'x');
    EXPECT_TRUE(InstallQr::codeImage(tooLong).isNull());
    InstallQr tile(tooLong, 78);
    EXPECT_FALSE(tile.hasCode());
    const QImage picture = drawn(tile, 1.0);
    int dark = 0;
    // Looks at the middle of the tile only. The grey fill is lighter than 128, so just pixels
    // painted dark are counted.
    for (int y = 10; y < 68; ++y)
        for (int x = 10; x < 68; ++x)
            dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 50) << "the code symbol is drawn";
    EXPECT_EQ(qGray(picture.pixel(39, 3)), 255) << "on the white tile";
}
