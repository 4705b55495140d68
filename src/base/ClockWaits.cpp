/*
 * Suspends coroutines on clock timers and keeps them listed so that they can be resumed early.
 */
#include "base/ClockWaits.h"

namespace nimbrel {

void ClockWaits::Wait::await_suspend(std::coroutine_handle<> coroutine)
{
    coroutine_ = coroutine;
    entry_ = owner_.waiting_.insert(owner_.waiting_.end(), this);
    timer_ = owner_.clock_.schedule(delay_, owner_.context_, [this] { owner_.resume(*this); });
}

void ClockWaits::endAll()
{
    // Set first, so that a resumed coroutine that waits again does not rejoin the list and prolong
    // this loop.
    ended_ = true;
    while (!waiting_.empty())
        resume(*waiting_.front());
}

void ClockWaits::resume(Wait& wait)
{
    waiting_.erase(wait.entry_);
    wait.coroutine_.resume(); // ends the wait, and its timer with it
}

} // namespace nimbrel
