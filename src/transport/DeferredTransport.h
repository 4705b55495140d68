#pragma once

#include "transport/DeviceTransport.h"

namespace nimbrel {

// Stands for a transport that is made after the program has started: calls
// wait until it is there and then go to it, its events come out of this one.
// When none can be made, the waiting calls and every later one fail as a
// transport without a phone would.
class DeferredTransport : public DeviceTransport {
    Q_OBJECT
public:
    using DeviceTransport::DeviceTransport;

    // Once, on this transport's thread; `made` lives on it too, or is null.
    void attach(DeviceTransport* made);

    QCoro::Task<> send(DeviceCommand command) override;
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments) override;
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override;
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override;
    QCoro::Task<bool> share(ShareTarget target) override;
    QCoro::Task<bool> sendClipboard(QString text) override;
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override;
    QCoro::Task<std::optional<QUrl>> fullResolutionPhoto(QString photoId) override;
    // Shuts the made transport down; calls still waiting for one fail.
    void shutDown() override;

Q_SIGNALS:
    void attached();

private:
    // The transport once it is there; null when there is none.
    QCoro::Task<DeviceTransport*> made();

    bool attached_ = false;
    DeviceTransport* made_ = nullptr;
};

} // namespace nimbrel
