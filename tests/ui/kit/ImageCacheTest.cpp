/*
 * Feeds ImageCache real picture files from a temporary folder and checks sizes, limits, the memory
 * budget and who gets called back. Callbacks arrive through the event loop, so the tests spin it
 * until the expected calls have come. The last test draws symbols by name and judges them by their
 * pixels.
 */
#include "ui/kit/ImageCache.h"
#include "ui/kit/Symbols.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using nimbrel::ImageCache;

namespace {
// Writes a one-colour picture; the ending of the name picks the file format. A failed save is
// reported, but the path is still returned.
QString picture(const nimbrel::testing::TempFolder& folder, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = folder.file(name);
    EXPECT_TRUE(image.save(path));
    return path;
}
} // namespace

TEST(ImageCache, DecodesOnAWorkerAtDisplaySizeAndRefusesWhatPassesTheLimit)
{
    nimbrel::testing::TempFolder folder;
    ImageCache cache({.cacheBytes = 1 << 20, .decodeMegabytes = 2});
    QObject context;
    QImage got;
    bool onMain = false;
    int calls = 0;
    cache.request(picture(folder, QStringLiteral("a.png"), {400, 300}), {100, 100}, &context, [&](QImage image) {
        got = image;
        // The callback runs while qWaitFor spins this thread's loop, which is why plain locals can
        // collect the results without a lock.
        onMain = QThread::currentThread() == qApp->thread();
        ++calls;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, 5000));
    EXPECT_TRUE(onMain);
    // 400 x 300 fitted into 100 x 100 keeps its proportions: a quarter of each side.
    EXPECT_EQ(got.size(), QSize(100, 75));
    // Looked up by the size asked for, 100 x 100, not by the 100 x 75 that came out.
    EXPECT_FALSE(cache.cached(folder.file(QStringLiteral("a.png")), {100, 100}).isNull());

    // 1000 x 1000 x 4 bytes is past two megabytes: refused before decoding.
    QImage refused(1, 1, QImage::Format_RGB32);
    cache.request(picture(folder, QStringLiteral("big.png"), {1000, 1000}), {50, 50}, &context,
                  [&](QImage image) { refused = image; ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, 5000));
    // The variable began as a 1 x 1 picture, so a null one was delivered by the callback: a
    // refusal is answered too.
    EXPECT_TRUE(refused.isNull());
}

TEST(ImageCache, KeepsWithinItsBudgetAndCallsNobodyWhoseContextIsGone)
{
    nimbrel::testing::TempFolder folder;
    // Room for two pictures of 40,000 bytes each, while the five requested below come to 200,000.
    ImageCache cache({.cacheBytes = 100 * 100 * 4 * 2, .decodeMegabytes = 16});
    QObject context;
    int calls = 0;
    for (int i = 0; i < 5; ++i)
        cache.request(picture(folder, QStringLiteral("%1.png").arg(i), {100, 100}), {100, 100}, &context,
                      [&](QImage) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 5; }, 5000));
    EXPECT_LE(cache.cachedBytes(), 100 * 100 * 4 * 2);

    auto gone = std::make_unique<QObject>();
    bool called = false;
    cache.request(picture(folder, QStringLiteral("late.png"), {10, 10}), {10, 10}, gone.get(),
                  [&](QImage) { called = true; });
    gone.reset();
    // The decode has to finish and its result has to get a turn of the event loop; otherwise the
    // flag could be false merely because nothing had happened yet.
    cache.waitForDecodes();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}

// The phone's icons come under fresh names and their files go as newer ones
// come: a day of them holds only the pictures of files still there.
TEST(ImageCache, LetsGoOfPicturesWhoseFilesAreGone)
{
    nimbrel::testing::TempFolder folder;
    ImageCache cache; // a budget far above what a day of icons takes
    QObject context;
    // 2304 bytes. Every tenth of 300 files stays, 30 in all, so the bound below is 63 pictures or
    // 145,152 bytes, against 691,200 if none were let go.
    const qint64 onePicture = 24 * 24 * 4;
    QStringList kept;
    for (int i = 0; i < 300; ++i) {
        const QString icon = picture(folder, QStringLiteral("icon-%1.png").arg(i), {24, 24});
        bool shown = false;
        cache.request(icon, {24, 24}, &context, [&](QImage image) { shown = !image.isNull(); });
        // Waiting here ensures the picture is decoded before its file may be removed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown; }, 5000));
        if (i % 10 == 0)
            kept.append(icon);
        else
            QFile::remove(icon);
    }
    // Two looks per new picture leave at most about as many gone ones as kept ones.
    EXPECT_LE(cache.cachedBytes(), (2 * kept.size() + 3) * onePicture);
    for (const QString& icon : kept)
        EXPECT_FALSE(cache.cached(icon, {24, 24}).isNull()) << "a picture of a file still there stays";
}

TEST(Symbols, DrawsNamedPicturesTintedAndTheBatteryLevelsItself)
{
    for (const char* name : {"arrow.clockwise", "person.crop.circle.fill", "iphone", "battery.0", "battery.75"}) {
        const QPixmap pixmap = nimbrel::symbols::pixmap(QString::fromLatin1(name), QColor(255, 0, 0), 32);
        ASSERT_FALSE(pixmap.isNull()) << name;
        const QImage image = pixmap.toImage();
        // Counts pixels that are more than half opaque, strongly red and hardly green; an untinted
        // black shape would count none.
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += qAlpha(image.pixel(x, y)) > 128 && qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 40;
        EXPECT_GT(red, 20) << name << ": painted in the tint, not black";
    }
    // Samples the opacity at one point left of the middle at half height, which is clear in an
    // empty battery and covered in a half-full one.
    const auto filled = [](const char* name) {
        const QImage image = nimbrel::symbols::pixmap(QString::fromLatin1(name), Qt::black, 32).toImage();
        return qAlpha(image.pixel(10, 16));
    };
    EXPECT_LT(filled("battery.0"), 60);
    EXPECT_GT(filled("battery.50"), 200);
    EXPECT_FALSE(nimbrel::symbols::exists(QStringLiteral("no.such.symbol")));
    EXPECT_TRUE(nimbrel::symbols::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 16).isNull());
}
