#pragma once

#include "base/OneShot.h"
#include "transport/DeviceTransport.h"

#include <QPair>

#include <unistd.h>

namespace nimbrel::testing {

// Header-only, so that test helpers never link the transport.
// A transport that talks to no phone: it records every call and answers with
// settable results; `emitEvent` puts an event on its stream.
class MockTransport final : public DeviceTransport {
public:
    using DeviceTransport::DeviceTransport;

    QList<DeviceCommand> sentCommands;
    QList<QPair<QString, QString>> sentMessages;
    QList<QList<OutgoingAttachment>> sentMessageAttachments;
    SendDispatch sendMessageDispatch = SendDispatch::sent;
    // While set, a message waits for the test to deliver the transport's answer.
    std::optional<OneShot<SendDispatch>> heldMessage;
    QList<QPair<QString, QString>> sentNewMessages;
    bool sendNewMessageResult = true;
    QList<QPair<QString, QString>> sentNotificationReplies;
    bool sendNotificationReplyResult = true;
    QList<ShareTarget> sentShares;
    bool shareResult = true;
    // While set, a share waits for the test to deliver its answer.
    std::optional<OneShot<bool>> heldShare;
    QList<QString> sentClipboards;
    bool sendClipboardResult = true;
    QList<QPair<QString, qint64>> sentSharedFiles;
    bool shareFileResult = true;

    void emitEvent(const DeviceEvent& event) { Q_EMIT eventOccurred(event); }

    QCoro::Task<> send(DeviceCommand command) override
    {
        sentCommands.append(std::move(command));
        co_return;
    }
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment> attachments) override
    {
        sentMessages.append({threadId, body});
        sentMessageAttachments.append(attachments);
        if (heldMessage) {
            const OneShot<SendDispatch> answer = *heldMessage;
            co_return co_await answer;
        }
        co_return sendMessageDispatch;
    }
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override
    {
        sentNewMessages.append({address, body});
        co_return sendNewMessageResult;
    }
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override
    {
        sentNotificationReplies.append({id, message});
        co_return sendNotificationReplyResult;
    }
    QCoro::Task<bool> share(ShareTarget target) override
    {
        sentShares.append(target);
        if (heldShare) {
            const OneShot<bool> answer = *heldShare;
            co_return co_await answer;
        }
        co_return shareResult;
    }
    QCoro::Task<bool> sendClipboard(QString text) override
    {
        sentClipboards.append(text);
        co_return sendClipboardResult;
    }
    QCoro::Task<bool> shareFile(QString fileName, qint64 byteSize, int fileDescriptor) override
    {
        if (fileDescriptor >= 0)
            ::close(fileDescriptor);
        sentSharedFiles.append({fileName, byteSize});
        co_return shareFileResult;
    }
};

} // namespace nimbrel::testing
