#pragma once

#include "base/OneShot.h"

#include <QObject>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

class QEventLoop;

namespace nimbrel {

// A thread of its own for work that waits on the disk (copies, folder walks,
// small files), so that the main thread never does. Jobs run one at a time in
// the order given, so two writes of one file land in order; each result comes
// back on the thread that made the worker.
class Worker {
public:
    Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    // Lets the running job finish. Jobs not yet started never run, and no
    // caller is resumed after this, so none runs on behalf of a dead owner.
    ~Worker();

    template <typename T>
    QCoro::Task<T> run(std::function<T()> job)
    {
        OneShot<T> result;
        QObject* home = &home_;
        ++inFlight_;
        QMetaObject::invokeMethod(context_.get(), [job = std::move(job), result, home, this] {
            T value = job();
            QMetaObject::invokeMethod(home, [result, value = std::move(value), this]() mutable {
                landed();
                result.deliver(std::move(value));
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        T value = co_await result;
        co_return value;
    }

    // Runs the maker's event loop until every job given so far (and any their
    // callers give on the way) has answered, or `bound` of real time has
    // passed; true when all have. An owner's teardown calls it first, so
    // that no caller is left waiting on an answer that would never come.
    bool drain(std::chrono::milliseconds bound);

private:
    void landed();

    int inFlight_ = 0; // on the maker's thread
    QEventLoop* draining_ = nullptr;
    QObject home_; // on the maker's thread; answers posted to it die with it
    QThread thread_;
    std::unique_ptr<QObject> context_;
};

} // namespace nimbrel
