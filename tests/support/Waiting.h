#pragma once

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Bounded waits that keep the event loop running, so that event-driven code
// under test moves while the test waits. Never a sleep.
namespace nimbrel::testing {

// How long a wait for what must happen may take before the test calls it
// missing: a net for a hang, far beyond any busy machine's delay, never a
// measure of speed.
inline constexpr std::chrono::milliseconds patience = std::chrono::seconds(60);

// Runs the event loop until `done` holds; false when the bound came first.
bool spinUntil(const std::function<bool()>& done, std::chrono::milliseconds bound);

// Whether every other thread of this process sleeps: none runs or waits for
// a processor, so none has work in hand (data that arrived on a socket wakes
// its reader at once). With the event loop drained too, nothing more happens
// here until a wait falls due.
bool otherThreadsAsleep();

// Wakes a thread that waits in spinUntil (from any thread).
void wakeEventLoop();

// Runs the event loop until `done` holds, looking again every few
// milliseconds: for what another thread changes without waking this one.
bool pollUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = patience);

// Whether the process (a child or not) is gone by the bound. Unlike the other
// waits it leaves the event loop still, so that nothing here reacts to the end
// meanwhile: a library whose bus ends may end the whole test.
bool waitForExit(qint64 pid, std::chrono::milliseconds bound = patience);

// The task's result, or nothing when it did not finish within the bound.
template <typename T>
std::optional<T> finish(QCoro::Task<T>&& task, std::chrono::milliseconds bound = patience)
{
    // Shared, so that a task that outlives a failed wait writes nowhere stale.
    auto result = std::make_shared<std::optional<T>>();
    task.then([result](T value) { result->emplace(std::move(value)); });
    spinUntil([&] { return result->has_value(); }, bound);
    return *result;
}

// Whether a task without a result finished within the bound.
inline bool finish(QCoro::Task<>&& task, std::chrono::milliseconds bound = patience)
{
    auto done = std::make_shared<bool>(false);
    task.then([done] { *done = true; });
    spinUntil([&] { return *done; }, bound);
    return *done;
}

// A job on a thread of its own, such as one side of the stand-in phone;
// wait() keeps the event loop running until it has finished.
template <typename T>
class Background {
public:
    explicit Background(std::function<T()> job)
        : state_(std::make_shared<State>())
    {
        thread_ = std::thread([state = state_, job = std::move(job)] {
            T value = job();
            {
                std::lock_guard lock(state->mutex);
                state->value.emplace(std::move(value));
            }
            wakeEventLoop();
        });
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    ~Background()
    {
        if (thread_.joinable())
            thread_.join();
    }

    std::optional<T> wait(std::chrono::milliseconds bound = patience)
    {
        spinUntil([this] { return ready(); }, bound);
        if (!ready())
            return std::nullopt;
        thread_.join();
        return std::move(state_->value);
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
    };
    bool ready() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->value.has_value();
    }

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace nimbrel::testing
