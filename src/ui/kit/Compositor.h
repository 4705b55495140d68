#pragma once

namespace nimbrel {

// Whether a compositing manager runs on the X display (the owner of
// _NET_WM_CM_S<screen>), so that windows can be translucent. False elsewhere.
bool compositorActive();

} // namespace nimbrel
