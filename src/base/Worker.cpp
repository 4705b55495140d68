/*
 * Starts one thread for queued jobs, counts unanswered jobs on the maker's thread, and stops the
 * thread on destruction.
 */
#include "base/Worker.h"

#include <QEventLoop>
#include <QTimer>

namespace nimbrel {

Worker::Worker()
    : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("nimbrel-worker"));
    // Jobs are queued to this object, so its living on thread_ is what makes them run there, one
    // after another.
    context_->moveToThread(&thread_);
    thread_.start();
}

bool Worker::drain(std::chrono::milliseconds bound)
{
    if (inFlight_ == 0)
        return true;
    QEventLoop loop;
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    draining_ = &loop;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    draining_ = nullptr;
    return inFlight_ == 0;
}

void Worker::landed()
{
    if (--inFlight_ == 0 && draining_)
        draining_->quit();
}

Worker::~Worker()
{
    thread_.quit();
    thread_.wait();
    // The thread has stopped, so its object may go from here.
    context_.reset();
}

} // namespace nimbrel
