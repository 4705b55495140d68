/*
 * Joins the app's transport interface to the KDE Connect session and the modules built on it.
 * Messages and replies are passed to the module in charge, ringing and muting go straight onto the
 * active link, and whatever the session or the finder reports leaves through eventOccurred.
 */
#include "transport/KDEConnectTransport.h"

#include "protocol/RingAndMuteRequests.h"

#include <unistd.h>

namespace nimbrel {

// The modules are built on the session, so session_ has to be declared before modules_; members
// are constructed in that order.
KDEConnectTransport::KDEConnectTransport(TransportServices services, QObject* parent)
    : DeviceTransport(parent)
    , session_(std::move(services), *this, [this](const DeviceEvent& event) { Q_EMIT eventOccurred(event); })
    , modules_(session_)
{
    // The event goes out before the supervisor hears of the phone, so it precedes anything the
    // supervisor sets off in answer.
    QObject::connect(&session_.finder, &PhoneFinder::discovered, this, [this](const DiscoveredDevice& device) {
        Q_EMIT eventOccurred(device_event::Discovered {device});
        modules_.supervisor.phoneSeen(device.id);
    });
    QObject::connect(&session_.finder, &PhoneFinder::failed, this, [this](DiscoveryFailure failure) {
        Q_EMIT eventOccurred(device_event::DiscoveryFailed {failure});
    });
}

KDEConnectTransport::~KDEConnectTransport()
{
    // Waits still pending never resume: their context is this object, and the
    // links they wait on are its children.
    session_.dropActiveLink();
}

QCoro::Task<SendDispatch> KDEConnectTransport::sendMessage(QString threadId, QString body,
                                                           QList<OutgoingAttachment> attachments)
{
    // Held in a local, the task lives in this coroutine's frame until the await is over.
    QCoro::Task<SendDispatch> sending
        = modules_.conversations.sendMessage(std::move(threadId), std::move(body), std::move(attachments));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::sendNewMessage(QString address, QString body)
{
    QCoro::Task<bool> sending = modules_.conversations.sendNewMessage(std::move(address), std::move(body));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::sendNotificationReply(QString id, QString message)
{
    QCoro::Task<bool> sending = modules_.notifications.sendNotificationReply(std::move(id), std::move(message));
    co_return co_await sending;
}

// Shares, clipboard pushes and file uploads come with the payload links;
// until then nothing is sent, and nothing is reported as sent.
QCoro::Task<bool> KDEConnectTransport::share(ShareTarget)
{
    co_return false;
}

QCoro::Task<bool> KDEConnectTransport::sendClipboard(QString)
{
    co_return false;
}

QCoro::Task<bool> KDEConnectTransport::shareFile(QString, qint64, int fileDescriptor)
{
    // A negative descriptor stands for no open file, so there is nothing to close.
    if (fileDescriptor >= 0)
        ::close(fileDescriptor);
    co_return false;
}

QCoro::Task<> KDEConnectTransport::ringPhone()
{
    // Without a link the request is dropped, not kept for later.
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(FindMyPhoneRequestBody {}), session_.ticket());
    // Waits for the send to end, but its result is not passed on: the caller cannot tell whether
    // it went out.
    co_await sending;
}

QCoro::Task<> KDEConnectTransport::muteRinger()
{
    // As with ringing, no link means no request and no report of it.
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(TelephonyMuteRequestBody {}), session_.ticket());
    co_await sending;
}

} // namespace nimbrel
