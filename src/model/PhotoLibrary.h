#pragma once

#include "base/Clock.h"
#include "model/PhotoItem.h"

#include <QList>

#include <variant>

namespace nimbrel {

namespace photo_library_status {
// Browsing is not possible now; `text` is the one sentence shown.
struct Unavailable {
    QString text;
    friend bool operator==(const Unavailable&, const Unavailable&) = default;
};
// Nothing asked for yet, or the device was reset.
struct Idle { friend bool operator==(const Idle&, const Idle&) = default; };
// A listing is under way over a live link.
struct Loading { friend bool operator==(const Loading&, const Loading&) = default; };
// The items are the phone's current listing.
struct Ready { friend bool operator==(const Ready&, const Ready&) = default; };
} // namespace photo_library_status

// The phone's photos as the browser delivers them.
struct PhotoLibrary {
    using Status = std::variant<photo_library_status::Unavailable, photo_library_status::Idle,
                                photo_library_status::Loading, photo_library_status::Ready>;

    Status status = photo_library_status::Idle {};
    QList<PhotoItem> items;

    friend bool operator==(const PhotoLibrary&, const PhotoLibrary&) = default;

    // The demo phone's library: ready, fifteen items newest first, made once
    // on first use with ages counted from the clock's now at that moment.
    static const PhotoLibrary& demoLibrary(const Clock& clock);
};

} // namespace nimbrel
