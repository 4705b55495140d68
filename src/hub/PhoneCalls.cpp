#include "hub/PhoneCalls.h"

#include "base/ThreadHop.h"

namespace nimbrel {

// Each body names its call before awaiting it (GCC 12 destroys temporaries of
// a co_await expression twice); onThreadOf keeps the lambda alive meanwhile.

QCoro::Task<> PhoneCalls::command(DeviceCommand command)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [transport, command] { return transport->send(command); });
    co_await call;
}

QCoro::Task<SendDispatch> PhoneCalls::sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendMessage(threadId, body, attachments); });
    const SendDispatch dispatch = co_await call;
    co_return dispatch;
}

QCoro::Task<bool> PhoneCalls::sendNewMessage(QString address, QString body)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendNewMessage(address, body); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::sendNotificationReply(QString id, QString message)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendNotificationReply(id, message); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::share(ShareTarget target)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->share(target); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::sendClipboard(QString text)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->sendClipboard(text); });
    const bool written = co_await call;
    co_return written;
}

QCoro::Task<bool> PhoneCalls::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->shareFile(fileName, byteSize, fileDescriptor); });
    const bool sent = co_await call;
    co_return sent;
}

QCoro::Task<std::optional<QUrl>> PhoneCalls::fullResolutionPhoto(QString photoId)
{
    DeviceTransport* transport = &transport_;
    auto call = onThreadOf(transport, [=] { return transport->fullResolutionPhoto(photoId); });
    std::optional<QUrl> file = co_await call;
    co_return file;
}

} // namespace nimbrel
