#pragma once

#include "base/OneShot.h"
#include "protocol/NetworkPacket.h"
#include "protocol/SFTPResolvedMount.h"
#include "network/ControlLink.h"
#include "network/SFTPBrowseService.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace nimbrel {

class TransportSession;

// The phone's photos: asks the phone to open its SFTP server, hands the
// answer to the photo browser and reports the library, and fetches
// thumbnails and whole files for the app. Each result is dropped once the
// pairing or the link it was asked under is gone.
class PhotoBrowsing {
public:
    // How long the phone has to answer a request for its server.
    static constexpr std::chrono::seconds answerWindow {15};

    // What the photo browser wrote in an earlier run is removed here.
    explicit PhotoBrowsing(TransportSession& session);

    // The refresh: asks the phone and reports loading, then the outcome.
    QCoro::Task<> requestPhotoBrowse();
    // A "kdeconnect.sftp" answer from `link`; ignored unless it is the live link.
    void handleSFTPAnswer(const NetworkPacket& packet, const ControlLink* link);
    QCoro::Task<> fetchRemoteThumbnail(QString photoId);
    QCoro::Task<> fetchRemoteFile(QString photoId);
    // The whole file for an import, or nothing; no event.
    QCoro::Task<std::optional<QUrl>> fullResolutionPhoto(QString photoId);
    // The link went: the session ends, and with removeScratch its thumbnails too.
    void endPhotoSession(bool removeScratch);
    // The phone was forgotten: every copy of its photos goes as well.
    void forgetPhone();

private:
    using MountAnswer = OneShot<std::optional<SFTPResolvedMount>>;

    void handshakeTimedOut(long long generation);
    QCoro::Task<> awaitAnswer(long long handshake, long long generation);
    QCoro::Task<> openBrowse(SFTPResolvedMount mount, long long generation);
    // A fresh login for a session the phone closed: the password changes with every answer.
    QCoro::Task<std::optional<SFTPResolvedMount>> askForMount();
    void endHandshake();
    // The link that would carry their answers is gone.
    void dropMountRequests();
    void emitLibrary(PhotoLibrary library);

    TransportSession& session_;
    bool handshakePending_ = false;
    long long handshake_ = 0; // raised to call off the running time-out
    QList<MountAnswer> mountRequests_; // reopens waiting for an answer, oldest first
    // Last, so that what it answers as it goes finds the rest still here.
    SFTPBrowseService browse_;
};

} // namespace nimbrel
