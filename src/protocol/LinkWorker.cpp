/*
 * Lets a worker thread block on a non-blocking socket while still noticing a cancel and a
 * deadline. handshakeOnWorker repeats the TLS handshake step, and whenever that step wants to read
 * or write, it waits through waitForStep and waitForSocket. The SocketCell is shared with the
 * cancelling thread and is asked again after each wake-up, because a cancel also makes the socket
 * look ready.
 */
#include "protocol/LinkWorker.h"

#include <algorithm>

#include <poll.h>

namespace nimbrel {

namespace {
// How often a wait looks at the cancelled flag, besides the shut-down socket
// that wakes it at once, and at the clock.
constexpr std::chrono::milliseconds slice {200};
} // namespace

SocketWait waitForSocket(int fd, short events, LinkDeadline deadline, const SocketCell& cell)
{
    for (;;) {
        if (cell.cancelled())
            return SocketWait::cancelled;
        // A socket already ready counts, even once the deadline has passed.
        const std::chrono::nanoseconds left = deadline.at - deadline.clock->sinceBoot();
        // Rounding up turns 0.4 ms left into a 1 ms wait instead of a busy loop of zero waits.
        // With 5 s left the wait is one slice of 200 ms, and a passed deadline gives 0.
        const std::chrono::milliseconds wait
            = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(left), std::chrono::milliseconds(0), slice);
        // Non-zero includes -1 from a failed poll, which thus counts as ready and is left to the
        // next socket call to report.
        if (waitFor(fd, events, wait) != 0)
            return cell.cancelled() ? SocketWait::cancelled : SocketWait::ready;
        // The time left was taken before the wait, so a time-out is reported only after a last
        // poll with zero wait.
        if (left <= std::chrono::nanoseconds(0))
            return SocketWait::timedOut;
    }
}

SocketWait waitForStep(int fd, TlsProgress need, LinkDeadline deadline, const SocketCell& cell)
{
    return waitForSocket(fd, need == TlsProgress::wantWrite ? POLLOUT : POLLIN, deadline, cell);
}

WorkerHandshake handshakeOnWorker(TlsStream& stream, int fd, LinkDeadline deadline, const SocketCell& cell)
{
    using Outcome = WorkerHandshake::Outcome;
    for (;;) {
        if (cell.cancelled())
            return {Outcome::cancelled, {}};
        const TlsStep step = stream.handshake();
        switch (step.progress) {
        case TlsProgress::done:
            return {};
        case TlsProgress::wantRead:
        case TlsProgress::wantWrite:
            switch (waitForStep(fd, step.progress, deadline, cell)) {
            case SocketWait::ready:
                // This continues the outer loop, which takes the next handshake step.
                continue;
            case SocketWait::cancelled:
                return {Outcome::cancelled, {}};
            case SocketWait::timedOut:
                return {Outcome::timedOut, {}};
            }
            break;
        case TlsProgress::closed:
        case TlsProgress::failed:
            // A cancel shuts the socket down, which can surface as a TLS failure, so the flag
            // decides which outcome is reported.
            return {cell.cancelled() ? Outcome::cancelled : Outcome::failed, step.error};
        }
    }
}

LinkWorker::~LinkWorker()
{
    // Destroying a QThread that still runs is fatal, so the job must have ended before thread_ is
    // released. The wait has no limit and relies on the job having been cancelled.
    if (thread_)
        thread_->wait();
}

} // namespace nimbrel
