#pragma once

#include "base/TaskScope.h"
#include "transport/DeviceTransport.h"

#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

// The transport's operations as the main thread awaits them: each runs on
// the transport's thread and answers back on the caller's.
class PhoneCalls {
public:
    explicit PhoneCalls(DeviceTransport& transport)
        : transport_(transport) {}

    DeviceTransport& transport() const { return transport_; }

    QCoro::Task<> command(DeviceCommand command);
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments);
    QCoro::Task<bool> sendNewMessage(QString address, QString body);
    QCoro::Task<bool> sendNotificationReply(QString id, QString message);
    QCoro::Task<bool> share(ShareTarget target);
    QCoro::Task<bool> sendClipboard(QString text);
    // The descriptor belongs to the transport from the call on.
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor);
    QCoro::Task<std::optional<QUrl>> fullResolutionPhoto(QString photoId);

    // For the program's end: the transport answers every call under way,
    // and each answer comes back before this returns, or `bound` passes.
    void shutDown(std::chrono::milliseconds bound);

private:
    DeviceTransport& transport_;
    TaskScope calls_;
};

} // namespace nimbrel
