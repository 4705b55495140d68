#pragma once

#include "protocol/IncomingFileShare.h"
#include "protocol/KDEPayloadLink.h"
#include "protocol/NetworkPacket.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace nimbrel {

class TransportSession;

// What the phone shares with this computer: a text or a link goes out as an
// event at once; a file is fetched from the phone's payload port, a few at a
// time, into the received-files folder under a name of its own that nothing
// there has. A file of unknown size is read to the end of its stream, one of
// size 0 is an empty file: the phone counts both as sent.
class IncomingShares {
public:
    static constexpr qsizetype maximumDownloads = 4;
    static constexpr qsizetype maximumWaiting = 64;

    explicit IncomingShares(TransportSession& session)
        : session_(session)
    {
    }
    IncomingShares(const IncomingShares&) = delete;
    IncomingShares& operator=(const IncomingShares&) = delete;

    // A "kdeconnect.share.request" from `link`; ignored unless it is the live link.
    void handleShareRequest(const NetworkPacket& packet, const ControlLink* link);
    // The phone went: running downloads fail, waiting shares are dropped.
    void cancelDownloads();

private:
    using Download = std::unique_ptr<KDEPayloadLink>;
    struct WaitingShare {
        IncomingFileShare share;
        long long generation = 0;
    };

    void startShareDownload(const IncomingFileShare& share);
    QCoro::Task<> receiveSharedFile(IncomingFileShare share, KDEPayloadLink* link, LinkTicket ticket);
    // Takes the link out of whichever list holds it, then starts waiting shares.
    void finishShareDownload(const KDEPayloadLink* link);
    void pumpWaitingShares();
    void receiveEmptyFile(const IncomingFileShare& share);
    // The folder files land in: the chosen one while it takes files, else our own.
    std::optional<QString> destinationFolder() const;
    // Moves the complete file at `from` to a free name in `folder` and records its row.
    void placeReceivedFile(const QString& from, const QString& folder, const IncomingFileShare& share);

    TransportSession& session_;
    std::vector<Download> downloads_; // running; these count against the limit
    std::vector<Download> cancelled_; // cut off, until their download returns
    QList<WaitingShare> waiting_;     // oldest first
};

} // namespace nimbrel
