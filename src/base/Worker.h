#pragma once

#include "base/OneShot.h"

#include <QObject>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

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
        QMetaObject::invokeMethod(context_.get(), [job = std::move(job), result, home] {
            T value = job();
            QMetaObject::invokeMethod(home, [result, value = std::move(value)]() mutable {
                result.deliver(std::move(value));
            }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        T value = co_await result;
        co_return value;
    }

private:
    QObject home_; // on the maker's thread; answers posted to it die with it
    QThread thread_;
    std::unique_ptr<QObject> context_;
};

} // namespace nimbrel
