/*
 * Forwards the transport's operations to the modules and turns discovery signals into device
 * events and reconnect attempts. The forwarding coroutines take a hold on `session_.tasks`, start
 * the module's task and hand back its result, which is how `shutDown` can wait for work still
 * under way. Ringing and muting skip the modules and write one line straight to the active link.
 */
#include "network/KDEConnectTransport.h"

#include "base/Log.h"
#include "protocol/RingAndMuteRequests.h"

namespace nimbrel {

// `session_` is declared before `modules_`, so it is complete when the modules take their
// reference to it, and it outlives them on destruction.
KDEConnectTransport::KDEConnectTransport(TransportServices services, QObject* parent)
    : DeviceTransport(parent)
    , session_(std::move(services), *this, [this](const DeviceEvent& event) { Q_EMIT eventOccurred(event); })
    , modules_(session_)
{
    // The event goes out before the supervisor hears of the phone, so listeners learn of the
    // device before any reconnect it sets off.
    QObject::connect(&session_.finder, &PhoneFinder::discovered, this, [this](const DiscoveredDevice& device) {
        Q_EMIT eventOccurred(device_event::Discovered {device});
        modules_.supervisor.phoneSeen(device.id);
    });
    QObject::connect(&session_.finder, &PhoneFinder::failed, this, [this](DiscoveryFailure failure) {
        Q_EMIT eventOccurred(device_event::DiscoveryFailed {failure});
    });
    QObject::connect(&session_.finder, &PhoneFinder::networkChanged, this,
                     [this] { modules_.supervisor.phoneMayAnswer(); });
}

KDEConnectTransport::~KDEConnectTransport()
{
    // This runs even after an explicit `shutDown`, so each step there has to tolerate a second
    // call.
    shutDown();
}

void KDEConnectTransport::shutDown()
{
    // Discovery is cut off first; otherwise a sighting during the teardown could start a new
    // reconnect attempt. The cancellations come before the drain because they let the waiting
    // operations finish early.
    QObject::disconnect(&session_.finder, nullptr, this, nullptr);
    session_.close();
    modules_.payloads.cancelAll();
    modules_.incomingShares.cancelDownloads();
    modules_.outgoingShares.cancelUploads();
    modules_.photos.endPhotoSession(false);
    // Each ends within a fraction of a second once cancelled; the bound is for a stuck thread.
    if (!session_.tasks.drain(teardownBound))
        qCWarning(logTransport) << session_.tasks.running() << "operations were still running as the transport went";
}

QCoro::Task<SendDispatch> KDEConnectTransport::sendMessage(QString threadId, QString body,
                                                           QList<OutgoingAttachment> attachments)
{
    // The hold lives in the coroutine frame until the result is back, so `drain` counts this send
    // as running.
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<SendDispatch> sending
        = modules_.conversations.sendMessage(std::move(threadId), std::move(body), std::move(attachments));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::sendNewMessage(QString address, QString body)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<bool> sending = modules_.conversations.sendNewMessage(std::move(address), std::move(body));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::sendNotificationReply(QString id, QString message)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<bool> sending = modules_.notifications.sendNotificationReply(std::move(id), std::move(message));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::share(ShareTarget target)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<bool> sending = modules_.outgoingShares.share(std::move(target));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::sendClipboard(QString text)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<bool> sending = modules_.outgoingShares.sendClipboard(std::move(text));
    co_return co_await sending;
}

QCoro::Task<bool> KDEConnectTransport::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<bool> sending = modules_.outgoingShares.shareFile(std::move(fileName), byteSize, fileDescriptor);
    co_return co_await sending;
}

QCoro::Task<std::optional<QUrl>> KDEConnectTransport::fullResolutionPhoto(QString photoId)
{
    const TaskScope::Hold running = session_.tasks.hold();
    QCoro::Task<std::optional<QUrl>> fetching = modules_.photos.fullResolutionPhoto(std::move(photoId));
    co_return co_await fetching;
}

QCoro::Task<> KDEConnectTransport::ringPhone()
{
    // Without a link the request is dropped, not queued for the next one.
    if (!session_.activeLink)
        co_return;
    // The ticket ties the line to the link and generation of this moment. The send's result is
    // discarded, so the caller cannot tell whether it went out.
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(FindMyPhoneRequestBody {}), session_.ticket());
    co_await sending;
}

QCoro::Task<> KDEConnectTransport::muteRinger()
{
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(TelephonyMuteRequestBody {}), session_.ticket());
    co_await sending;
}

} // namespace nimbrel
