#pragma once

#include "base/Clock.h"

#include <QObject>

#include <coroutine>
#include <list>

namespace nimbrel {

// Waits on the clock that their owner can end early: `co_await waits.after(3s)`
// resumes after the delay on the context's thread, or at once when endAll()
// runs. An owner calls endAll() at its teardown, so that no coroutine stays
// suspended for ever on a context that is gone; waits begun after it end at once.
class ClockWaits {
public:
    ClockWaits(Clock& clock, QObject* context)
        : clock_(clock)
        , context_(context) {}
    ClockWaits(const ClockWaits&) = delete;
    ClockWaits& operator=(const ClockWaits&) = delete;

    class Wait {
    public:
        bool await_ready() const noexcept { return owner_.ended_ || delay_ <= std::chrono::nanoseconds(0); }
        void await_suspend(std::coroutine_handle<> coroutine);
        void await_resume() noexcept {}

    private:
        friend class ClockWaits;
        Wait(ClockWaits& owner, std::chrono::nanoseconds delay)
            : owner_(owner)
            , delay_(delay) {}

        ClockWaits& owner_;
        std::chrono::nanoseconds delay_;
        std::coroutine_handle<> coroutine_;
        ClockTimerHandle timer_;
        std::list<Wait*>::iterator entry_;
    };

    Wait after(std::chrono::nanoseconds delay) { return Wait(*this, delay); }
    // Resumes every waiting coroutine now, in the order they began to wait.
    void endAll();

private:
    void resume(Wait& wait);

    Clock& clock_;
    QObject* context_;
    std::list<Wait*> waiting_;
    bool ended_ = false;
};

} // namespace nimbrel
