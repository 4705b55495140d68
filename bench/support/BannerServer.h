#pragma once

namespace nimbrel::bench {

// The notification server of a bench, in a process of its own on the bench's
// bus (this program run with `bannerServerOption`): each Notify writes the
// moment it came, in nanoseconds of the monotonic clock, as one line on
// standard output.
inline constexpr char bannerServerOption[] = "--banner-server";
int runBannerServer(int argc, char** argv);

} // namespace nimbrel::bench
