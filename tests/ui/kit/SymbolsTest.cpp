// Each symbol's recorded picture, replayed at the sizes the views use, against
// its SVG drawn directly: a picture recorded over the wrong square, scaled
// wrongly or missing a part differs by far more than the rounding allowed.
#include "ui/kit/Symbols.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {
// (name, icon) of the name table's lines, "drawn" for those the program paints itself.
std::vector<std::pair<QString, QString>> tableEntries()
{
    QFile file(QStringLiteral(SYMBOL_TABLE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::pair<QString, QString>> entries;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(space, Qt::SkipEmptyParts);
        if (fields.size() >= 2 && !fields[0].startsWith(u'#'))
            entries.emplace_back(fields[0], fields[1]);
    }
    return entries;
}

QImage drawnBySvg(const QString& icon, int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(SYMBOL_ICONS "/") + icon + QStringLiteral(".svg")).render(&painter, QRectF(0, 0, pixels, pixels));
    return image;
}

// The largest difference of coverage between two pictures of one size, 0...255.
int largestAlphaDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))));
    return largest;
}
} // namespace

TEST(Symbols, EveryNamedPictureReplaysAsItsSvgDrawsAtEachSize)
{
    const auto entries = tableEntries();
    ASSERT_GT(entries.size(), 100u);
    for (const auto& [name, icon] : entries) {
        EXPECT_TRUE(nimbrel::symbols::exists(name)) << qPrintable(name);
        if (icon == u"drawn")
            continue;
        for (const int pixels : {16, 24, 40}) {
            const QImage replayed = nimbrel::symbols::pixmap(name, Qt::black, pixels).toImage();
            ASSERT_EQ(replayed.size(), QSize(pixels, pixels)) << qPrintable(name);
            EXPECT_LE(largestAlphaDifference(replayed, drawnBySvg(icon, pixels)), 4)
                << qPrintable(name) << " at " << pixels << " px";
        }
    }
}

// Drawn ahead on the worker thread, every symbol is the picture drawn at
// paint, and a pale copy in one colour leaves the next copy's coverage whole.
TEST(Symbols, APictureDrawnAheadIsTheSameAndEveryColourCopiesIt)
{
    const int pixels = 20;
    const auto entries = tableEntries();
    for (const auto& [name, icon] : entries)
        nimbrel::symbols::prepare(name, pixels, 1.0);
    for (const auto& [name, icon] : entries) {
        if (icon == u"drawn")
            continue;
        nimbrel::symbols::pixmap(name, QColor(255, 0, 0, 100), pixels);
        const QImage black = nimbrel::symbols::pixmap(name, Qt::black, pixels).toImage();
        EXPECT_LE(largestAlphaDifference(black, drawnBySvg(icon, pixels)), 4) << qPrintable(name);
    }
}

// Once drawing ahead has ended, as when the application goes, what was queued
// is dropped and no pixmap waits for it: each is drawn where it is asked for.
TEST(Symbols, AfterDrawingAheadEndsEverySymbolIsDrawnWhereItIsAskedFor)
{
    const int pixels = 22;
    const auto entries = tableEntries();
    for (const auto& [name, icon] : entries)
        nimbrel::symbols::prepare(name, pixels, 1.0);
    nimbrel::symbols::endDrawingAhead();
    for (const auto& [name, icon] : entries) {
        nimbrel::symbols::prepare(name, pixels + 1, 1.0);
        if (icon == u"drawn")
            continue;
        for (const int size : {pixels, pixels + 1}) {
            const QImage black = nimbrel::symbols::pixmap(name, Qt::black, size).toImage();
            EXPECT_LE(largestAlphaDifference(black, drawnBySvg(icon, size)), 4) << qPrintable(name);
        }
    }
}
