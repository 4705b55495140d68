#pragma once

#include "model/MediaAction.h"
#include "protocol/NetworkPacket.h"
#include "state/AlbumArtRequests.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace nimbrel {

class TransportSession;
class PayloadDownloads;

// The phone's media players, followed through its reports: the player list
// asked for on every new link, now-playing details and album art asked for
// as players appear, the art fetched once into its cache, and the user's
// controls sent on.
class MediaPlayers {
public:
    static constexpr std::chrono::seconds requestSpacing {2};

    MediaPlayers(TransportSession& session, PayloadDownloads& downloads)
        : session_(session)
        , downloads_(downloads)
    {
    }

    // Three player-list requests 2 s apart while the ticket stays current.
    void requestMediaPlayers(LinkTicket ticket);
    void handleMpris(const NetworkPacket& packet, const ControlLink* link);
    QCoro::Task<> sendMediaControl(QString player, MediaAction action);
    QCoro::Task<> refreshMedia();
    // The phone is dropped: every art may be asked for again.
    void forgetArtRequests() { artRequests_.clear(); }

private:
    QCoro::Task<> sendPlayerListRequests(QByteArray request, LinkTicket ticket);
    QCoro::Task<> sendOnce(QByteArray request, LinkTicket ticket);
    QCoro::Task<> downloadAlbumArt(NetworkPacket packet, QString url, LinkTicket ticket);

    TransportSession& session_;
    PayloadDownloads& downloads_;
    AlbumArtRequests artRequests_;
};

} // namespace nimbrel
