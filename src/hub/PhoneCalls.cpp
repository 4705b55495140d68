#include "hub/PhoneCalls.h"

#include "base/Log.h"
#include "base/ThreadHop.h"

#include <QThread>

namespace nimbrel {

// Each body names its call before awaiting it (GCC 12 destroys temporaries of
// a co_await expression twice); onThreadOf keeps the lambda alive meanwhile.

QCoro::Task<> PhoneCalls::command(DeviceCommand command)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [transport, command] { return transport->send(command); });
    co_await call;
}

QCoro::Task<SendDispatch> PhoneCalls::sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendMessage(threadId, body, attachments); });
    const SendDispatch dispatch = co_await call;
    co_return dispatch;
}

QCoro::Task<bool> PhoneCalls::sendNewMessage(QString address, QString body)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendNewMessage(address, body); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::sendNotificationReply(QString id, QString message)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendNotificationReply(id, message); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::share(ShareTarget target)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->share(target); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::sendClipboard(QString text)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendClipboard(text); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->shareFile(fileName, byteSize, fileDescriptor); });
    const bool sent = co_await call;
    co_return sent;
}

QCoro::Task<std::optional<QUrl>> PhoneCalls::fullResolutionPhoto(QString photoId)
{
    const TaskScope::Hold running = calls_.hold();
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->fullResolutionPhoto(photoId); });
    std::optional<QUrl> file = co_await call;
    co_return file;
}

void PhoneCalls::shutDown(std::chrono::milliseconds bound)
{
    DeviceTransport* transport = &transport_;
    if (transport->thread() == QThread::currentThread())
        transport->shutDown();
    else
        QMetaObject::invokeMethod(transport, [transport] { transport->shutDown(); }, Qt::BlockingQueuedConnection);
    if (!calls_.drain(bound))
        qCWarning(logTransport) << calls_.running() << "calls to the phone were still running at the end";
}

} // namespace nimbrel
