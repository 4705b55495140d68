#pragma once

#include "base/ThreadHop.h"

#include <QObject>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <functional>
#include <type_traits>

namespace nimbrel {

// The thread on which every libssh call of the photo browser runs, one job
// after another. A long job steps aside with `co_await laterOn(context())` so
// that the jobs queued behind it move between its steps. Results come back
// through `owner`, on its thread: a job that ends after the owner's
// destruction resumes nobody.
class SFTPWorker {
public:
    explicit SFTPWorker(QObject* owner);
    // Ends the thread; jobs still waiting there never finish.
    ~SFTPWorker();
    SFTPWorker(const SFTPWorker&) = delete;
    SFTPWorker& operator=(const SFTPWorker&) = delete;

    QObject* context() const { return context_; }

    // Runs the plain function there; the caller resumes on its own thread.
    template <typename Job>
    auto call(Job job) -> QCoro::Task<std::invoke_result_t<Job&>>
    {
        using Result = std::invoke_result_t<Job&>;
        auto start = [job = std::move(job)]() mutable -> QCoro::Task<Result> { co_return job(); };
        co_return co_await onThreadOf(context_, std::move(start), owner_);
    }

    // Runs the coroutine that `start` makes there.
    template <typename Start>
    auto run(Start start) -> std::invoke_result_t<Start&>
    {
        return onThreadOf(context_, std::move(start), owner_);
    }

    // Runs the function there and waits for it: for the end of the owner's life.
    void callAndWait(const std::function<void()>& job);

private:
    QObject* owner_;
    QThread thread_;
    QObject* context_;
};

} // namespace nimbrel
