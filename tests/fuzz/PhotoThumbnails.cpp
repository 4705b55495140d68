// A photo's bytes from the phone made into a thumbnail of the grid: HEIC and
// HEIF through libheif, DNG through libraw, JPEG, PNG and the rest through
// Qt's readers. Whatever the bytes claim, the picture fits its side.
#include "FuzzSupport.h"

#include "network/SFTPThumbnails.h"

#include <QCoreApplication>

#include <array>

using namespace nimbrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // Qt finds its image plugins through it
    static const bool quiet = (fuzz::quietQt(), true);
    (void)quiet;
    if (size < 2)
        return 0;
    // The first byte names the file's extension, the second the grid's side.
    static const std::array<QString, 8> extensions {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("heic"),
                                                    QStringLiteral("dng"), QStringLiteral("heif"), QStringLiteral("webp"),
                                                    QStringLiteral("gif"), QStringLiteral("tiff")};
    const QString& extension = extensions[data[0] % extensions.size()];
    const int side = 1 + data[1] % 255;
    const std::optional<QImage> image = SFTPThumbnails::render(fuzz::bytes(data + 2, size - 2), extension, side);
    if (image) {
        fuzz::require(!image->isNull());
        fuzz::require(std::max(image->width(), image->height()) <= side);
    }
    return 0;
}
