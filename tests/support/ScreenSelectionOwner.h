#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

namespace nimbrel::testing {

// Another client of the display that owns the selection `prefix` + the
// default screen's number, standing in for a compositing manager or a tray,
// until it is destroyed and its selection goes with it.
class ScreenSelectionOwner {
public:
    explicit ScreenSelectionOwner(const QByteArray& prefix);
    ~ScreenSelectionOwner();
    ScreenSelectionOwner(const ScreenSelectionOwner&) = delete;
    ScreenSelectionOwner& operator=(const ScreenSelectionOwner&) = delete;

    bool owns() const { return owns_; }

private:
    xcb_connection_t* connection_;
    bool owns_ = false;
};

} // namespace nimbrel::testing
