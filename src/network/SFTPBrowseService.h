#pragma once

#include "base/Clock.h"
#include "base/TaskScope.h"
#include "model/PhotoLibrary.h"
#include "protocol/LinkSocket.h"
#include "protocol/SFTPResolvedMount.h"
#include "network/SFTPConnection.h"
#include "network/SFTPWorker.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nimbrel {

// The phone's camera photos over its SFTP server. The transport owns one for
// its life and drives it from the thread the service lives on:
//
//   open(mount, pinnedCertificate)  log in, find the camera folder, list it;
//                                   the server must hold the pinned key
//   thumbnail(photoId)              a 320-pixel JPEG of a listed photo or video
//   fullFile(photoId, forImport)    the whole file, copied to this computer
//   close(removeScratch)            end the session (the link went)
//   invalidate(removeScratch)       the same, discarding work under way
//   forgetPhone()                   invalidate, and every copy goes
//
// Operations answer nothing rather than an error and may interleave where
// they wait; an open, invalidation or forgetting makes the work it overtook
// answer nothing. All SSH work runs on the service's own worker thread. The
// phone closes idle sessions: an operation that finds its session closed asks
// the phone for a new mount (the password changes with every answer) through
// `askForMount`, reopens once and tries again.
//
// What it writes lives under "PhonePhotos" in the cache folder handed in
// (SFTPScratchFolders.h); call purgeScratch() once at start-up. Destroying
// the service overtakes what runs and lets it answer nothing before the
// service goes, waiting at most `teardownBound` for a job on the worker; one
// stuck past that is never answered. An invalidation and the destruction cut
// the connections' sockets first, so no job stays stuck in one.
class SFTPBrowseService : public QObject {
    Q_OBJECT
public:
    // A fresh mount answer from the phone, or nothing when none came.
    using MountRequest = std::function<QCoro::Task<std::optional<SFTPResolvedMount>>()>;
    // How a session reaches the server (SFTPSession::connect); runs on the worker.
    // Cancelling the cell ends the connect and the connection it made.
    using Connector = std::function<SFTPConnectResult(const SFTPResolvedMount&, const QByteArray& pinnedCertificateDer,
                                                      const std::shared_ptr<SocketCell>& cut)>;

    struct Limits {
        qint64 thumbnailBytes = 24 << 20; // read of a photo (cut there) or a video for its thumbnail
        qint64 fullFileBytes = qint64(1) << 30;
        int thumbnailSide = 320;
    };
    static constexpr std::chrono::seconds teardownBound {5};

    SFTPBrowseService(QString cacheFolder, Clock& clock, MountRequest askForMount, QObject* parent = nullptr);
    // For tests: another way to the server, other limits.
    SFTPBrowseService(QString cacheFolder, Clock& clock, MountRequest askForMount, Connector connector, Limits limits,
                      QObject* parent = nullptr);
    ~SFTPBrowseService() override;

    // Ends any earlier session, then logs in and lists the photos, newest
    // first. Ready, or unavailable with the sentence to show; nothing when a
    // later open or an invalidation overtook it.
    QCoro::Task<std::optional<PhotoLibrary>> open(SFTPResolvedMount mount, QByteArray pinnedCertificateDer);
    // The thumbnail's file in this session's thumbnail folder (a video's from
    // its first picture); nothing for unknown ids, a request for an id
    // already under way, or failure.
    QCoro::Task<std::optional<QUrl>> thumbnail(QString photoId);
    // The complete file in "Import" or "FullRes", fetched once and answered
    // from there afterwards; nothing on failure or when overtaken.
    QCoro::Task<std::optional<QUrl>> fullFile(QString photoId, bool forImport);
    // Raises the epoch, so that running work answers nothing, then closes.
    QCoro::Task<> invalidate(bool removeScratch);
    // Ends the session; with removeScratch its thumbnail folder goes too.
    QCoro::Task<> close(bool removeScratch);
    // The phone was forgotten: invalidates and removes every copy and thumbnail.
    QCoro::Task<> forgetPhone();

    // Raised by every open, invalidation and forgetting.
    int epoch() const { return epoch_; }

    // Removes everything a service wrote into the cache folder, also by an
    // earlier run of the app; for start-up, before any service exists.
    static void purgeScratch(const QString& cacheFolder);
    // The sentence for a mount answer that did not resolve.
    static QString photosUnavailableText(const SFTPMountError& error);

private:
    struct Session {
        std::shared_ptr<SFTPConnection> connection;
        QByteArray pinnedCertificateDer; // for a reopen; the password comes new with each mount
    };
    // What one try on the worker wrote, and whether the server had ended the connection.
    struct Attempt {
        std::optional<QString> written;
        bool connectionLost = false;
    };
    using Job = std::function<QCoro::Task<Attempt>(std::shared_ptr<SFTPConnection>)>;

    QCoro::Task<std::optional<QString>> withSession(Job job);
    QCoro::Task<bool> reopen(std::shared_ptr<SFTPConnection> lost);
    // Connects on the worker, where the cut may end it from here while it runs.
    QCoro::Task<SFTPConnectResult> connectOnWorker(SFTPResolvedMount mount, QByteArray pinnedCertificateDer);
    QCoro::Task<> closeOnWorker(std::shared_ptr<SFTPConnection> connection);
    // Overtaken work must not sit in libssh waiting on a server that stopped answering.
    void cutConnections();
    std::optional<PhotoLibrary> couldNotReach(int generation) const;

    QString cacheFolder_;
    Clock& clock_;
    MountRequest askForMount_;
    Connector connector_;
    Limits limits_;
    SFTPWorker worker_;

    std::optional<Session> session_;
    std::vector<std::shared_ptr<SocketCell>> connecting_; // connects still on the worker
    std::vector<std::shared_ptr<SFTPConnection>> opening_; // logged in, not yet the session
    std::optional<QString> scratchDir_; // the session's thumbnail folder
    QHash<QString, QString> pathById_;
    QSet<QString> thumbnailsInFlight_;
    int epoch_ = 0;
    bool reopening_ = false;
    TaskScope operations_;

Q_SIGNALS:
    void reopenFinished();
};

} // namespace nimbrel
