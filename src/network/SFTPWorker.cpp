/*
 * Keeps one thread and an object living on it, to which jobs are posted; the destructor joins the
 * thread before deleting that object.
 */
#include "network/SFTPWorker.h"

namespace nimbrel {

SFTPWorker::SFTPWorker(QObject* owner)
    : owner_(owner)
    , context_(new QObject)
{
    thread_.setObjectName(QStringLiteral("sftp"));
    context_->moveToThread(&thread_);
    thread_.start();
}

SFTPWorker::~SFTPWorker()
{
    thread_.quit();
    thread_.wait();
    delete context_;
}

void SFTPWorker::callAndWait(const std::function<void()>& job)
{
    // Called from the worker thread itself, this would deadlock.
    QMetaObject::invokeMethod(context_, job, Qt::BlockingQueuedConnection);
}

} // namespace nimbrel
