#pragma once

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QThread>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <type_traits>

namespace nimbrel {

// `co_await resumeOn(object)` continues the coroutine on the thread that
// `object` lives in, from that thread's event loop.
struct ResumeOn {
    QObject* target;

    bool await_ready() const noexcept { return target->thread() == QThread::currentThread(); }
    void await_suspend(std::coroutine_handle<> coroutine) const
    {
        QMetaObject::invokeMethod(target, [coroutine] { coroutine.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

inline ResumeOn resumeOn(QObject* target)
{
    return ResumeOn {target};
}

// `co_await laterOn(object)` continues on `object`'s thread after the events
// already queued there, even when it is already that thread: a long job
// steps aside so that the thread's other work runs between its steps.
struct LaterOn {
    QObject* target;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> coroutine) const
    {
        QMetaObject::invokeMethod(target, [coroutine] { coroutine.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};

inline LaterOn laterOn(QObject* target)
{
    return LaterOn {target};
}

template <typename Task>
struct TaskResult;
template <typename T>
struct TaskResult<QCoro::Task<T>> {
    using type = T;
};

// Runs the task that `start` makes on `target`'s thread and hands its result
// back on the caller's thread: how the main thread awaits the transport.
// `start` is kept alive until its task has finished. Given `home`, an object
// of the caller's thread, the result comes back through it: once `home` is
// destroyed, a task that finishes later resumes nobody, where the caller's
// coroutine would run on inside its destroyed owner.
template <typename Start>
auto onThreadOf(QObject* target, Start start, QObject* home = nullptr) -> std::invoke_result_t<Start>
{
    if (home == nullptr)
        home = QAbstractEventDispatcher::instance(QThread::currentThread());
    co_await resumeOn(target);
    if constexpr (std::is_void_v<typename TaskResult<std::invoke_result_t<Start>>::type>) {
        co_await start();
        co_await resumeOn(home);
    } else {
        auto result = co_await start();
        co_await resumeOn(home);
        co_return result;
    }
}

} // namespace nimbrel
