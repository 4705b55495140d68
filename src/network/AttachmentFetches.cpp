/*
 * Asks the phone for message attachments and downloads the files it offers in reply. Each request
 * waits in pending_ under its identifier, with its thread and the ticket of the link it was made
 * on. The phone's packet is matched to it by file name and starts a download, which records the
 * local file and then refreshes the thread. An entry counts only while its ticket is current, so a
 * request from an earlier link neither matches a packet nor blocks a new request.
 */
#include "network/AttachmentFetches.h"

#include "base/Log.h"
#include "base/Overloaded.h"
#include "base/Text.h"
#include "model/FileTransfer.h"
#include "protocol/SMSAttachmentFileBody.h"
#include "protocol/SMSRequests.h"
#include "network/ConversationTraffic.h"
#include "network/PayloadDownloads.h"
#include "network/TransportSession.h"

#include <QFile>

namespace nimbrel {

QCoro::Task<> AttachmentFetches::requestAttachment(QString threadId, qint64 partId, QString uniqueIdentifier,
                                                   std::optional<QString> mimeType)
{
    if (!session_.activeLink)
        co_return;
    const std::optional<qint64> thread = text::decimalInteger(threadId);
    // An identifier already waiting on this link is not requested twice.
    if (!thread || isPending(uniqueIdentifier))
        co_return;
    const QByteArray request = session_.line(SMSRequestAttachmentBody {partId, uniqueIdentifier});
    // Entered before the send is awaited, so a reply that comes while this coroutine is suspended
    // finds its entry. The insert also replaces an entry left from an earlier link.
    pending_.insert(uniqueIdentifier, Pending {*thread, std::move(mimeType), session_.ticket()});
    QCoro::Task<bool> sending = session_.sendOnLink(request, session_.ticket());
    const bool sent = co_await sending;
    qCDebug(logTransport).nospace() << "REQ attachment part_id=" << partId << " tid=" << *thread << " sent=" << sent
                                    << " bytes=" << request.size();
    // The phone never heard of it: nothing will come, and asking again must ask.
    if (!sent)
        failAttachmentFetch(uniqueIdentifier);
}

void AttachmentFetches::handleAttachmentFile(const NetworkPacket& packet, const ControlLink* link)
{
    const std::optional<SMSAttachmentFileBody> body = SMSAttachmentFileBody::decode(packet.body);
    const std::optional<QString> name = body ? body->filename : std::nullopt;
    const bool matched = name && isPending(*name);
    qCDebug(logTransport).nospace() << "RX attachment_file payloadSize=" << packet.payloadSize.value_or(-1)
                                    << " port=" << (packet.payloadTransferInfo ? packet.payloadTransferInfo->port : -1)
                                    << " matched=" << matched << " pending=" << pending_.size();
    if (!matched || !session_.isActive(link))
        return;
    // The download gets its own copy of the entry, because pending_ can change while it runs. The
    // original stays in place, so the identifier still counts as pending.
    session_.tasks.start(downloadAttachment(packet, *name, pending_.value(*name), session_.ticket()));
}

QCoro::Task<> AttachmentFetches::downloadAttachment(NetworkPacket packet, QString uniqueIdentifier, Pending pending,
                                                    LinkTicket ticket)
{
    // The name is made from the extension for the MIME type given with the request; the phone's
    // identifier plays no part in it.
    const QString name = PayloadDownloads::uniqueName({}, u'.' + FileTransfer::fileExtension(pending.mimeType));
    QCoro::Task<PayloadDownloads::Outcome> fetching
        = downloads_.fetch(PayloadKind::mmsAttachment(), std::move(packet), std::move(ticket), name);
    const PayloadDownloads::Outcome outcome = co_await fetching;
    const auto* file = std::get_if<QString>(&outcome);
    if (!file) {
        // A stale outcome raises no failure event. The identifier may have been requested again by
        // now, and removing that newer entry would leave its reply unmatched.
        if (std::holds_alternative<PayloadDownloads::Stale>(outcome)) {
            // Asked again on the next link; a request made there meanwhile stays.
            if (!isPending(uniqueIdentifier))
                pending_.remove(uniqueIdentifier);
        } else
            failAttachmentFetch(uniqueIdentifier);
        co_return;
    }
    // The file is recorded and the request cleared before the conversation is refreshed, so the
    // refresh runs on the finished state.
    if (session_.featureState)
        session_.featureState->fetchedAttachments.insert(uniqueIdentifier, QUrl::fromLocalFile(*file));
    pending_.remove(uniqueIdentifier);
    conversations_.emitOpenConversationIfChanged(pending.threadId);
}

bool AttachmentFetches::isPending(const QString& uniqueIdentifier) const
{
    const auto found = pending_.constFind(uniqueIdentifier);
    return found != pending_.cend() && found->asked.isCurrent();
}

void AttachmentFetches::failAttachmentFetch(const QString& uniqueIdentifier)
{
    // Removed before the event goes out, so a listener that asks again at once is not turned away
    // as pending.
    pending_.remove(uniqueIdentifier);
    session_.emitEvent(device_event::AttachmentFetchFailed {uniqueIdentifier});
}

} // namespace nimbrel
