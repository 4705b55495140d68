#pragma once

#include "base/OneShot.h"
#include "transport/DeviceTransport.h"

#include <QStringList>

namespace nimbrel::testing {

// A recording transport whose calls can be held open, to see what the hub
// does while it waits: with `holding` on, each call stays suspended until
// release() lets the oldest one answer.
class HeldTransport final : public DeviceTransport {
public:
    bool holding = false;
    QStringList calls; // "command", "message thread body", "new address body", "share text", "clipboard text"
    QList<DeviceCommand> commands;
    SendDispatch messageDispatch = SendDispatch::sent;
    bool result = true;

    qsizetype heldCount() const { return held_.size(); }
    void release()
    {
        if (!held_.isEmpty())
            held_.takeFirst().deliver(true);
    }

    QCoro::Task<> send(DeviceCommand command) override
    {
        commands.append(command);
        calls.append(QStringLiteral("command"));
        co_await gate();
    }
    QCoro::Task<SendDispatch> sendMessage(QString threadId, QString body, QList<OutgoingAttachment>) override
    {
        calls.append(QStringLiteral("message %1 %2").arg(threadId, body));
        co_await gate();
        co_return messageDispatch;
    }
    QCoro::Task<bool> sendNewMessage(QString address, QString body) override
    {
        calls.append(QStringLiteral("new %1 %2").arg(address, body));
        co_await gate();
        co_return result;
    }
    QCoro::Task<bool> sendNotificationReply(QString id, QString message) override
    {
        calls.append(QStringLiteral("reply %1 %2").arg(id, message));
        co_await gate();
        co_return result;
    }
    QCoro::Task<bool> share(ShareTarget target) override
    {
        calls.append(QStringLiteral("share %1").arg(target.content));
        co_await gate();
        co_return result;
    }
    QCoro::Task<bool> sendClipboard(QString text) override
    {
        calls.append(QStringLiteral("clipboard %1").arg(text));
        co_await gate();
        co_return result;
    }
    QCoro::Task<bool> shareFile(QString fileName, qint64, int fileDescriptor) override
    {
        if (fileDescriptor >= 0)
            ::close(fileDescriptor);
        calls.append(QStringLiteral("file %1").arg(fileName));
        co_await gate();
        co_return result;
    }

private:
    QCoro::Task<> gate()
    {
        if (!holding)
            co_return;
        OneShot<bool> opened;
        held_.append(opened);
        co_await opened;
    }

    QList<OneShot<bool>> held_;
};

} // namespace nimbrel::testing
