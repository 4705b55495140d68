/*
 * Installs an empty SIGPIPE handler for the whole process; SA_RESTART lets interrupted system
 * calls that can be restarted go on instead of failing with EINTR.
 */
#include "app/SignalDisposition.h"

#include <csignal>

namespace nimbrel {

namespace {
void ignoreBrokenPipe(int) {}
} // namespace

void keepRunningOnBrokenPipes()
{
    struct sigaction action {};
    action.sa_handler = ignoreBrokenPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

} // namespace nimbrel
