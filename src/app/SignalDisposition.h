#pragma once

namespace nimbrel {

// A write to a closed socket or pipe must fail with EPIPE, not end the
// program. A handler that does nothing, rather than SIG_IGN: a disposition of
// "ignore" survives exec, and the programs we start (a browser, a file
// manager, the next instance of ourselves) must get the default back.
void keepRunningOnBrokenPipes();

} // namespace nimbrel
