/*
 * Counts running coroutines through Hold objects that share one counter, and lets drain() spin a
 * nested event loop until the last Hold goes or the time is up.
 */
#include "base/TaskScope.h"

#include <QEventLoop>
#include <QTimer>

namespace nimbrel {

struct TaskScope::Hold::Count {
    qsizetype running = 0;
    QEventLoop* draining = nullptr;
};

TaskScope::Hold::Hold(std::shared_ptr<Count> count)
    : count_(std::move(count))
{
    ++count_->running;
}

TaskScope::Hold::~Hold()
{
    // A moved-from Hold has a null count_ and must not lower the count again.
    if (count_ && --count_->running == 0 && count_->draining)
        count_->draining->quit();
}

TaskScope::TaskScope()
    : count_(std::make_shared<Hold::Count>())
{
}

TaskScope::~TaskScope() = default;

TaskScope::Hold TaskScope::hold()
{
    return Hold(count_);
}

qsizetype TaskScope::running() const
{
    return count_->running;
}

bool TaskScope::drain(std::chrono::milliseconds bound)
{
    if (count_->running == 0)
        return true;
    QEventLoop loop;
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    count_->draining = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop is local, so a Hold that ends after a timeout must not find a pointer to it.
    count_->draining = nullptr;
    return count_->running == 0;
}

} // namespace nimbrel
