#pragma once

#include "base/Clock.h"

#include <coroutine>

namespace nimbrel {

// `co_await waitFor(clock, 3s, this);` resumes after the delay on the
// context's thread. A coroutine whose context dies first stays suspended, so
// it never runs on behalf of an object that is gone.
struct ClockWait {
    Clock& clock;
    std::chrono::nanoseconds delay;
    QObject* context;
    ClockTimerHandle timer {};

    bool await_ready() const noexcept { return delay <= std::chrono::nanoseconds(0); }
    void await_suspend(std::coroutine_handle<> coroutine)
    {
        timer = clock.schedule(delay, context, [coroutine] { coroutine.resume(); });
    }
    void await_resume() noexcept {}
};

inline ClockWait waitFor(Clock& clock, std::chrono::nanoseconds delay, QObject* context)
{
    return ClockWait {clock, delay, context};
}

} // namespace nimbrel
