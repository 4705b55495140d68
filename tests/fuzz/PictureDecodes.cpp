// The pictures the phone sends that the views show through the one image
// cache: notification icons and album art fitted to their place, the MMS
// parts' thumbnails, a photo's square. Within the decode limit, whatever the
// header claims; never larger than asked.
#include "FuzzSupport.h"

#include "ui/kit/ImageCache.h"

#include <QFile>
#include <QGuiApplication>

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static const bool quiet = (fuzz::quietQt(), true);
    (void)quiet;
    (void)offscreen;
    if (size < 2)
        return 0;
    // The first byte says how it is asked for, the second the size.
    const int how = data[0] % 3;
    const int side = 1 + data[1] % 128;
    const QByteArray bytes = fuzz::bytes(data + 2, size - 2);

    ImageCache cache(ImageCache::Limits {.cacheBytes = 1 << 20, .decodeMegabytes = 16});
    std::optional<QImage> answer;
    const auto done = [&answer](QImage image) { answer = std::move(image); };
    const QSize box(side, side + 7);
    if (how == 0) {
        cache.requestFitted(bytes, box, &app, done);
    } else if (how == 1) {
        cache.requestSquare(bytes, side, &app, done);
    } else {
        const QString file = fuzz::scratchFolder().filePath(QStringLiteral("art"));
        QFile art(file);
        fuzz::require(art.open(QIODevice::WriteOnly | QIODevice::Truncate) && art.write(bytes) == bytes.size());
        art.close();
        cache.request(file, box, &app, done);
    }
    cache.waitForDecodes();
    QCoreApplication::processEvents();
    fuzz::require(answer.has_value());
    if (answer->isNull())
        return 0;
    if (how == 1)
        fuzz::require(answer->width() <= side && answer->height() <= side && answer->width() == answer->height());
    else
        fuzz::require(answer->width() <= box.width() && answer->height() <= box.height());
    return 0;
}
