#pragma once

#include "model/PhotoItem.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <optional>

namespace nimbrel {

// What has already been imported from one phone.
//
// Items with a phone time are covered by a high-water time, so the mark stays
// small however many photos are imported. Because a later item can pass the
// high-water time while an earlier one failed, or while one with the same time
// was never reached, every such item an import selects is held in
// `pendingIds` until it is copied: it is offered again next time even though
// the high-water time has passed it.
struct PhotoImportMark {
    std::optional<QDateTime> highWaterMtime; // latest takenAt among imported items with a phone time
    QSet<QString> importedNoMtimeIds;        // imported items without one
    QSet<QString> pendingIds;                // selected items with a phone time, not copied yet

    friend bool operator==(const PhotoImportMark&, const PhotoImportMark&) = default;

    // Nothing has been imported from this phone yet.
    bool isEmpty() const;

    // The items an import copies, oldest first (ties by the smaller id).
    QList<PhotoItem> itemsToImport(const QList<PhotoItem>& items) const;

    // The mark to hold while an import of `selection` (what itemsToImport
    // chose) runs: each of its items stays offered until it is recorded.
    PhotoImportMark starting(const QList<PhotoItem>& selection) const;

    // The mark once `item` has been copied.
    PhotoImportMark recording(const PhotoItem& item) const;

    // The per-phone file's form. "pendingIds" is written only when there are
    // some, so a mark without them reads as before; it may be absent on reading.
    QByteArray toJson() const;
    // Nothing when the object is unreadable.
    static std::optional<PhotoImportMark> fromJson(const QByteArray& json);
};

} // namespace nimbrel
