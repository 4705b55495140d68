/*
 * Builds a fixed listing from a table of ages, sizes and kinds, turning each row into an item with
 * a numbered id, file name and picture name. The result is kept in a function-local static, so
 * later calls return the same object and the clock they pass is not read.
 */
#include "model/PhotoLibrary.h"

using namespace Qt::StringLiterals;

namespace nimbrel {

const PhotoLibrary& PhotoLibrary::demoLibrary(const Clock& clock)
{
    static const PhotoLibrary library = [&clock] {
        struct Shot {
            qint64 ageSeconds;
            qint64 byteSize;
            bool isVideo;
        };
        // From a quarter of an hour to about a month ago, so the grid shows several days.
        static constexpr Shot shots[] = {
            {900, 3'200'000, false},       {5'700, 2'800'000, false},     {12'000, 4'100'000, false},
            {21'000, 2'100'000, false},    {90'000, 88'400'000, true},    {97'200, 61'200'000, true},
            {104'400, 3'600'000, false},   {111'600, 5'100'000, false},   {352'800, 2'500'000, false},
            {360'000, 3'900'000, false},   {367'200, 4'700'000, false},   {1'044'000, 2'300'000, false},
            {1'054'800, 3'300'000, false}, {2'599'200, 4'400'000, false}, {2'610'000, 2'900'000, false},
        };
        // One reading serves all rows, so the gaps between items are exactly those of the table.
        const QDateTime now = clock.now();
        PhotoLibrary demo {.status = photo_library_status::Ready {}};
        int number = 0;
        // Nothing sorts the items: the table must stay in order of rising age.
        for (const Shot& shot : shots) {
            ++number;
            // Padded to two digits: the fifth row, a video, gets "demo-photo-05" and
            // "IMG_2005.mp4".
            const QString serial = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
            demo.items.append({
                .id = QStringLiteral("demo-photo-") + serial,
                .fileName = QStringLiteral("IMG_20%1.%2").arg(serial, shot.isVideo ? u"mp4"_s : u"jpg"_s),
                .takenAt = now.addSecs(-shot.ageSeconds),
                .isVideo = shot.isVideo,
                .byteSize = shot.byteSize,
                .demoAssetName = QStringLiteral("DemoPhoto") + serial,
                .hasPhoneMtime = false,
            });
        }
        return demo;
    }();
    return library;
}

} // namespace nimbrel
