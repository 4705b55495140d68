#pragma once

#include <QByteArrayView>

namespace nimbrel {

// The number of the X display's default screen, as $DISPLAY names it.
int defaultScreenNumber();

// Whether a client owns the selection `prefix` followed by the default
// screen's number ("_NET_WM_CM_S0", "_NET_SYSTEM_TRAY_S0"): how a compositing
// manager or a tray announces itself. False off X11.
bool screenSelectionOwned(QByteArrayView prefix);

} // namespace nimbrel
