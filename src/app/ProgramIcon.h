#pragma once

namespace nimbrel {

// Gives every window of the program its icon, drawn at the sizes a window
// manager shows.
void setProgramIcon();

} // namespace nimbrel
