#pragma once

#include "protocol/NetworkPacket.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"

#include <QHash>
#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>

namespace nimbrel {

class TransportSession;
class PayloadDownloads;
class ConversationTraffic;

// Whole MMS parts, asked for one at a time by the conversation view and
// filed in their cache, so the open conversation shows the local file. A
// fetch that ends in any way, or whose link ends, is forgotten: asking again
// then asks the phone again.
class AttachmentFetches {
public:
    AttachmentFetches(TransportSession& session, PayloadDownloads& downloads, ConversationTraffic& conversations)
        : session_(session)
        , downloads_(downloads)
        , conversations_(conversations)
    {
    }

    QCoro::Task<> requestAttachment(QString threadId, qint64 partId, QString uniqueIdentifier,
                                    std::optional<QString> mimeType);
    void handleAttachmentFile(const NetworkPacket& packet, const ControlLink* link);
    // The control link ended or the phone was dropped: nothing asked is coming.
    void forgetPending() { pending_.clear(); }

private:
    struct Pending {
        qint64 threadId = 0;
        std::optional<QString> mimeType;
        LinkTicket asked; // the link the request went out on
    };
    // Pending, and asked on the link that is still live.
    bool isPending(const QString& uniqueIdentifier) const;
    QCoro::Task<> downloadAttachment(NetworkPacket packet, QString uniqueIdentifier, Pending pending,
                                     LinkTicket ticket);
    void failAttachmentFetch(const QString& uniqueIdentifier);

    TransportSession& session_;
    PayloadDownloads& downloads_;
    ConversationTraffic& conversations_;
    // Asked of the phone and not finished, by unique identifier.
    QHash<QString, Pending> pending_;
};

} // namespace nimbrel
