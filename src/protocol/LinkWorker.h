#pragma once

#include "base/Clock.h"
#include "protocol/LinkSocket.h"
#include "protocol/TlsStream.h"

#include <QThread>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorothread.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the payload links share: a thread of their own for the blocking
// transfer, and waits on the socket that see a cancel within a fraction of a
// second.
namespace nimbrel {

// A moment on the injected clock, which keeps counting while the computer
// sleeps; the worker thread reads the clock between its waits.
struct LinkDeadline {
    const Clock* clock;
    std::chrono::nanoseconds at;
};

inline LinkDeadline deadlineAfter(const Clock& clock, std::chrono::milliseconds span)
{
    return LinkDeadline {&clock, clock.sinceBoot() + span};
}

enum class SocketWait { ready, cancelled, timedOut };

// Waits until the socket has `events`, the deadline passes or the link is
// cancelled; an error or hang-up on the socket counts as ready, for the next
// call on it to report.
SocketWait waitForSocket(int fd, short events, LinkDeadline deadline, const SocketCell& cell);
// The same for what a TLS step asked for.
SocketWait waitForStep(int fd, TlsProgress need, LinkDeadline deadline, const SocketCell& cell);

// How a payload link reports a wait that ended without the socket ready:
// cancelled is connectionFailed, the deadline timedOut.
template <typename Error>
std::optional<Error> waitFailure(SocketWait wait)
{
    switch (wait) {
    case SocketWait::ready:
        break;
    case SocketWait::cancelled:
        return link_error::ConnectionFailed {};
    case SocketWait::timedOut:
        return link_error::TimedOut {};
    }
    return std::nullopt;
}

struct WorkerHandshake {
    enum class Outcome { done, cancelled, timedOut, failed };
    Outcome outcome = Outcome::done;
    link_error::TlsHandshakeFailed error;
};
WorkerHandshake handshakeOnWorker(TlsStream& stream, int fd, LinkDeadline deadline, const SocketCell& cell);

// Runs a link's one job on a fresh thread; the awaiting coroutine resumes on
// its own thread, so the starter never blocks.
class LinkWorker {
public:
    LinkWorker() = default;
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;
    // Waits for the job: its link cancels it first, so this is short.
    ~LinkWorker();

    bool started() const { return thread_ != nullptr; }

    template <typename T>
    QCoro::Task<T> run(std::function<T()> job)
    {
        auto result = std::make_shared<std::optional<T>>();
        thread_.reset(QThread::create([job = std::move(job), result] { result->emplace(job()); }));
        thread_->start();
        co_await qCoro(thread_.get()).waitForFinished();
        co_return std::move(**result);
    }

private:
    std::unique_ptr<QThread> thread_;
};

} // namespace nimbrel
