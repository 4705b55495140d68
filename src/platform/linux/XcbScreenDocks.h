#pragma once

#include "platform/ScreenDocks.h"

struct xcb_connection_t;

namespace nimbrel {

// The windows of type dock among the root's children and their children (a
// window manager may frame them), with the edge their strut reserves, in
// device pixels of the whole desktop.
class XcbScreenDocks final : public ScreenDocks {
public:
    explicit XcbScreenDocks(xcb_connection_t* connection)
        : connection_(connection) {}
    QList<DockWindow> docks() override;

private:
    xcb_connection_t* connection_;
};

} // namespace nimbrel
