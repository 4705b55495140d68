/*
 * Sends links, texts, the clipboard and files to the phone. share and sendClipboard each write one
 * packet on the live link and return whether that worked. shareFile opens a KDEUploadLink,
 * announces its port over the control link and waits for the upload to end. uploads_ owns the
 * running links; cancelUploads moves them to cancelled_, where they live until their shareFile
 * resumes and releases them.
 */
#include "network/OutgoingShares.h"

#include "protocol/ClipboardBody.h"
#include "protocol/PayloadLimits.h"
#include "protocol/ShareRequestBody.h"
#include "network/FileRows.h"
#include "network/TransportSession.h"

#include <QScopeGuard>

#include <unistd.h>

namespace nimbrel {

QCoro::Task<bool> OutgoingShares::share(ShareTarget target)
{
    if (!session_.isLinkUp())
        co_return false;
    // Only the url kind is sent as a link; any other kind goes out as text.
    const NetworkPacket packet = target.kind == ShareTarget::Kind::url
        ? ShareRequestBody::linkPacket(session_.clock, target.content)
        : ShareRequestBody::textPacket(session_.clock, target.content);
    QCoro::Task<bool> sending = session_.sendOnLink(packet.wireData(), session_.ticket());
    co_return co_await sending;
}

QCoro::Task<bool> OutgoingShares::sendClipboard(QString text)
{
    if (!session_.isLinkUp())
        co_return false;
    const std::optional<NetworkPacket> packet = ClipboardBody::textPacket(session_.clock, text);
    if (!packet)
        co_return false;
    QCoro::Task<bool> sending = session_.sendOnLink(packet->wireData(), session_.ticket());
    co_return co_await sending;
}

QCoro::Task<bool> OutgoingShares::shareFile(QString fileName, qint64 byteSize, int fileDescriptor)
{
    // Until the upload link takes it, the descriptor is ours to close.
    auto closeFile = qScopeGuard([fileDescriptor] {
        if (fileDescriptor >= 0)
            ::close(fileDescriptor);
    });
    if (!session_.isLinkUp() || !session_.pairedAddress || !session_.pairedDeviceId || fileDescriptor < 0)
        co_return false;
    // The upload link is built with this pin, so without a stored certificate no file is offered.
    const std::optional<QByteArray> pin = session_.pins.pinnedCertificate(*session_.pairedDeviceId);
    if (!pin)
        co_return false;
    DeviceIdentityStore::Result loaded = session_.identities.loadOrCreate(session_.identity.deviceId,
                                                                          session_.clock.now());
    auto* identity = std::get_if<TlsIdentity>(&loaded);
    // An empty file is refused, and so is a fifth one while four are held in uploads_. Cancelled
    // uploads that have not returned yet don't count.
    if (!identity || byteSize < 1 || byteSize > maximumPayloadBytes || qsizetype(uploads_.size()) >= maximumUploads)
        co_return false;
    auto made = std::make_unique<KDEUploadLink>(std::move(*identity), *pin, *session_.pairedAddress, session_.clock);
    // The offer packet has to name the port, so a link that could not bind one is discarded before
    // anything is announced.
    const std::optional<quint16> port = made->boundPort();
    if (!port)
        co_return false;
    // The raw pointer stays valid when the vector grows or the entry moves to cancelled_, since
    // only the unique_ptr moves and not the link itself.
    KDEUploadLink* link = made.get();
    // Stored before the first suspension, so that cancelUploads can reach the link and the limit
    // counts it while the offer is still being sent.
    uploads_.push_back(std::move(made));

    const LinkTicket ticket = session_.ticket();
    QCoro::Task<bool> announcing = session_.sendOnLink(
        ShareRequestBody::fileOfferPacket(session_.clock, fileName, byteSize, *port).wireData(), ticket);
    const bool announced = co_await announcing;
    if (!announced) {
        release(link);
        co_return false;
    }
    // From here the upload link owns the descriptor. Without the dismissal it would be closed a
    // second time on return, when its number may already belong to another open file.
    closeFile.dismiss();
    QCoro::Task<std::optional<UploadLinkError>> uploading = link->upload(fileDescriptor, byteSize);
    const std::optional<UploadLinkError> failure = co_await uploading;
    release(link);
    if (failure)
        co_return false;
    // Sent even when the link changed meanwhile; only the row belongs to the link it was sent on.
    if (ticket.isCurrent()) {
        recordFileRow(session_, FileTransfer {.id = newFileRowId(u"sent-"),
                                              .fileName = fileName,
                                              .kind = fileKindForPath(fileName),
                                              .byteSize = byteSize,
                                              .direction = TransferDirection::toPhone,
                                              .receivedAt = session_.clock.now()});
    }
    co_return true;
}

void OutgoingShares::cancelUploads()
{
    for (Upload& upload : uploads_) {
        upload->cancel();
        // Moved and not destroyed, because a shareFile is still waiting on this link and would
        // never resume if the link went away now.
        cancelled_.push_back(std::move(upload));
    }
    uploads_.clear();
}

void OutgoingShares::release(const KDEUploadLink* link)
{
    const auto same = [link](const Upload& upload) { return upload.get() == link; };
    // Erasing the entry destroys the link, so the caller's pointer must not be used after this.
    std::erase_if(uploads_, same);
    std::erase_if(cancelled_, same);
}

} // namespace nimbrel
