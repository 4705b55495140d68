#include "base/Worker.h"

namespace nimbrel {

Worker::Worker()
    : context_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("nimbrel-worker"));
    context_->moveToThread(&thread_);
    thread_.start();
}

Worker::~Worker()
{
    thread_.quit();
    thread_.wait();
    // The thread has stopped, so its object may go from here.
    context_.reset();
}

} // namespace nimbrel
