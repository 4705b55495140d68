/*
 * Counts and sizes the items that the mark picks out of a listing, so both figures cover the same
 * selection.
 */
#include "model/PhotoImportSummary.h"

#include <QtNumeric>

#include <limits>

namespace nimbrel {

PhotoImportSummary PhotoImportSummary::of(const QList<PhotoItem>& items, const PhotoImportMark& mark)
{
    const QList<PhotoItem> chosen = mark.itemsToImport(items);
    qint64 bytes = 0;
    // A sum that overflows is pinned to the limit on the side of the item's sign.
    for (const PhotoItem& item : chosen) {
        // Sizes come from the phone's listing: saturate rather than wrap.
        if (qAddOverflow(bytes, item.byteSize, &bytes))
            bytes = item.byteSize > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return {.count = chosen.size(), .totalBytes = bytes, .isFirstImport = mark.isEmpty()};
}

} // namespace nimbrel
