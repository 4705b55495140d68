/*
 * Passes each call on to a transport that may arrive later. A call first awaits made(), which
 * suspends until attach() has run, then hands its arguments to the real transport or, when that is
 * null, ends with a failure value. attach() stores the pointer before it emits attached(), the
 * signal that wakes the waiting calls. shutDown() with nothing attached yet attaches null, so
 * those calls end instead of hanging.
 */
#include "transport/DeferredTransport.h"

#include <qcoro/qcorosignal.h>

#include <unistd.h>

namespace nimbrel {

// The first call wins, also when it came from shutDown() with null: a transport handed over after
// that is ignored and made_ stays null. The pointer is kept but never deleted here.
void DeferredTransport::attach(DeviceTransport* made)
{
    if (attached_)
        return;
    // Both fields are set before the signal below, because a call woken by attached() goes on to
    // read made_.
    attached_ = true;
    made_ = made;
    // Connected before any waiting call is woken, so events that such a call sets off are passed
    // on too.
    if (made_)
        connect(made_, &DeviceTransport::eventOccurred, this, &DeviceTransport::eventOccurred);
    Q_EMIT attached();
}

void DeferredTransport::shutDown()
{
    if (!attached_)
        attach(nullptr);
    else if (made_)
        made_->shutDown();
}

QCoro::Task<DeviceTransport*> DeferredTransport::made()
{
    // attached() is emitted only once. A call that comes later must skip the wait, or it would
    // never resume.
    if (!attached_) {
        auto attaching = qCoro(this, &DeferredTransport::attached);
        co_await attaching;
    }
    co_return made_;
}

// The command is taken by value, so it lives in the coroutine and outlasts the wait for a
// transport.
QCoro::Task<> DeferredTransport::send(DeviceCommand command)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return;
    QCoro::Task<> sending = transport->send(std::move(command));
    co_await sending;
}

QCoro::Task<SendDispatch> DeferredTransport::sendMessage(QString threadId, QString body,
                                                        QList<OutgoingAttachment> attachments)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return SendDispatch::noLink;
    QCoro::Task<SendDispatch> sending = transport->sendMessage(std::move(threadId), std::move(body), std::move(attachments));
    co_return co_await sending;
}

QCoro::Task<bool> DeferredTransport::sendNewMessage(QString address, QString body)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return false;
    QCoro::Task<bool> sending = transport->sendNewMessage(std::move(address), std::move(body));
    co_return co_await sending;
}

QCoro::Task<bool> DeferredTransport::sendNotificationReply(QString id, QString message)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return false;
    QCoro::Task<bool> sending = transport->sendNotificationReply(std::move(id), std::move(message));
    co_return co_await sending;
}

QCoro::Task<bool> DeferredTransport::share(ShareTarget target)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return false;
    QCoro::Task<bool> sharing = transport->share(std::move(target));
    co_return co_await sharing;
}

QCoro::Task<bool> DeferredTransport::sendClipboard(QString text)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return false;
    QCoro::Task<bool> sending = transport->sendClipboard(std::move(text));
    co_return co_await sending;
}

QCoro::Task<bool> DeferredTransport::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport) {
        ::close(fileDescriptor); // ours from the call on, whatever happens
        co_return false;
    }
    // From here on the descriptor belongs to the made transport; closing it here as well could hit
    // a number already reused.
    QCoro::Task<bool> sharing = transport->shareFile(std::move(fileName), byteSize, fileDescriptor);
    co_return co_await sharing;
}

QCoro::Task<std::optional<QUrl>> DeferredTransport::fullResolutionPhoto(QString photoId)
{
    QCoro::Task<DeviceTransport*> waiting = made();
    DeviceTransport* transport = co_await waiting;
    if (!transport)
        co_return std::nullopt;
    QCoro::Task<std::optional<QUrl>> fetching = transport->fullResolutionPhoto(std::move(photoId));
    co_return co_await fetching;
}

} // namespace nimbrel
