#pragma once

namespace nimbrel {

// Whether windows can be translucent on this X display: a compositing manager
// owns the _NET_WM_CM_S<screen> selection of the default screen and that
// screen has a 32-bit true-colour visual. False off X11.
bool compositorActive();

} // namespace nimbrel
