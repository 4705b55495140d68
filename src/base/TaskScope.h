#pragma once

#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

class QEventLoop;

namespace nimbrel {

// The coroutines an object runs: those it starts and nobody awaits, and
// those others await while they hold(). Its teardown first ends what they
// wait on, then drain()s, so that none resumes into the freed object or
// stays behind as a frame that never ends. One thread.
class TaskScope {
public:
    class Hold {
    public:
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold(Hold&& other) noexcept = default;
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        friend class TaskScope;
        struct Count;
        explicit Hold(std::shared_ptr<Count> count);
        std::shared_ptr<Count> count_;
    };

    TaskScope();
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope();

    // Counts the coroutine as running until it ends; its result is dropped.
    template <typename T>
    void start(QCoro::Task<T> task)
    {
        if (!task.isReady())
            keep(std::move(task), hold());
    }
    // Held for as long as a coroutine that another awaits runs.
    Hold hold();

    qsizetype running() const;
    // Runs the event loop until nothing runs, or `bound` of real time has
    // passed; true when nothing runs.
    bool drain(std::chrono::milliseconds bound);

private:
    template <typename T>
    static QCoro::Task<> keep(QCoro::Task<T> task, Hold)
    {
        co_await task;
    }

    std::shared_ptr<Hold::Count> count_;
};

} // namespace nimbrel
