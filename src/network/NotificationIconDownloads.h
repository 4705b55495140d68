#pragma once

#include "protocol/NetworkPacket.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"

#include <QSet>
#include <QString>
#include <qcoro/qcorotask.h>

namespace nimbrel {

class TransportSession;
class PayloadDownloads;

// The icons of mirrored notifications: the phone attaches each once, and
// each is fetched once into its cache and kept by its hash.
class NotificationIconDownloads {
public:
    NotificationIconDownloads(TransportSession& session, PayloadDownloads& downloads)
        : session_(session)
        , downloads_(downloads)
    {
    }

    // Before the notification itself is folded in.
    void startNotificationIconDownload(const NetworkPacket& packet, const ControlLink* link);
    // The phone is dropped.
    void forgetRequests() { requestedHashes_.clear(); }

private:
    QCoro::Task<> downloadNotificationIcon(NetworkPacket packet, QString hash, LinkTicket ticket);

    TransportSession& session_;
    PayloadDownloads& downloads_;
    QSet<QString> requestedHashes_; // downloads running
};

} // namespace nimbrel
