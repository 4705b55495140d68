/*
 * Keeps one SFTP session to the phone and serves the photo list, thumbnails and whole files from
 * it. open() must come first: it stores the session, the scratch folder and the map from photo id
 * to remote path that the others read. Blocking work goes to the worker, while the state stays
 * with this object and can change during any co_await. For that reason open() and invalidate()
 * raise epoch_, and operations compare it after waiting to see whether they were overtaken.
 * withSession() runs the transfers and reconnects once when the phone has closed the connection.
 */
#include "network/SFTPBrowseService.h"

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "model/PhotoExtensions.h"
#include "network/SFTPPhotoListing.h"
#include "network/SFTPScratchFolders.h"
#include "network/SFTPSession.h"
#include "network/SFTPThumbnails.h"
#include "media/VideoPosterFrame.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>
#include <qcoro/qcorosignal.h>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace nimbrel {

namespace {

// A long transfer lets other work use the connection after each step.
constexpr qint64 bytesPerStep = 4 << 20;

PhotoLibrary unavailable(const QString& text)
{
    return {.status = photo_library_status::Unavailable {text}};
}

// Reads the whole file through `reader`, handing each piece to `place`, and
// steps aside for the worker's other jobs between steps. The file's size, or
// nothing when a read or `place` failed or a piece never came.
QCoro::Task<std::optional<qint64>> pump(SFTPFileReader& reader, QObject* worker, SFTPFileReader::Place place)
{
    // Pieces may come in any order, so completeness is judged by comparing the bytes received with
    // the furthest end. Pieces at 4 to 10 and then 0 to 4 give 10 and 10; without the second it is
    // 6 against 10, and the result is nothing.
    qint64 received = 0;
    qint64 end = 0;
    const SFTPFileReader::Place count = [&](const SFTPPiece& piece, const char* data) {
        received += piece.length;
        end = std::max(end, piece.offset + piece.length);
        return place(piece, data);
    };
    for (;;) {
        const std::optional<bool> ended = reader.readStep(bytesPerStep, count);
        if (!ended)
            co_return std::nullopt;
        if (*ended)
            break;
        co_await laterOn(worker);
    }
    if (received != end)
        co_return std::nullopt;
    co_return end;
}

// The copy's name: the id and the photo's own extension, or "dat".
QString copyName(const QString& id, const QString& remotePath)
{
    const QString extension = PhotoExtensions::of(remotePath);
    // The remote name is the phone's choice, so nothing but a known extension of it reaches the
    // local file name.
    const bool known = PhotoExtensions::isImage(extension) || PhotoExtensions::isVideo(extension);
    return id + u'.' + (known ? extension : u"dat"_s);
}

bool isPlainFile(const QString& path)
{
    // isFile() follows links, so a link to a file has to be ruled out separately.
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
}

} // namespace

// Uses SFTPSession::connect and the default limits; the other constructor takes both from the
// caller.
SFTPBrowseService::SFTPBrowseService(QString cacheFolder, Clock& clock, MountRequest askForMount, QObject* parent)
    : SFTPBrowseService(std::move(cacheFolder), clock, std::move(askForMount),
                        [](const SFTPResolvedMount& mount, const QByteArray& pin,
                           const std::shared_ptr<SocketCell>& cut) { return SFTPSession::connect(mount, pin, cut); },
                        Limits {}, parent)
{
}

SFTPBrowseService::SFTPBrowseService(QString cacheFolder, Clock& clock, MountRequest askForMount,
                                     Connector connector, Limits limits, QObject* parent)
    : QObject(parent),
      cacheFolder_(std::move(cacheFolder)),
      clock_(clock),
      askForMount_(std::move(askForMount)),
      connector_(std::move(connector)),
      limits_(limits),
      worker_(this)
{
}

SFTPBrowseService::~SFTPBrowseService()
{
    // The order matters: raising epoch_ makes running operations give up, cutting the connections
    // frees those blocked on the network, and the drain then waits for the holds each operation
    // took, up to its bound. The final close runs on the worker and is waited for.
    ++epoch_;
    cutConnections();
    if (!operations_.drain(teardownBound))
        qCWarning(logSFTP) << operations_.running() << "photo operations were still running as the browser went";
    if (session_)
        worker_.callAndWait([connection = session_->connection] { connection->close(); });
}

QCoro::Task<std::optional<PhotoLibrary>> SFTPBrowseService::open(SFTPResolvedMount mount, QByteArray pinnedCertificateDer)
{
    const TaskScope::Hold running = operations_.hold();
    // Raised before the first await, so an earlier open still under way sees that it has been
    // overtaken.
    const int generation = ++epoch_;
    co_await close(true);

    QStringList roots;
    for (const SFTPRoot& root : mount.roots)
        roots.append(root.path);
    const std::optional<QString> photosRoot = mount.photosRoot ? std::optional(mount.photosRoot->path) : std::nullopt;
    const QStringList candidates = SFTPPhotoListing::candidateFolders(photosRoot, roots);
    if (candidates.isEmpty())
        co_return unavailable(tr("This phone didn’t share a photos folder.  Enable file access for Nimbrel on your "
                                 "phone and try again."));

    const SFTPConnectResult connected = co_await connectOnWorker(mount, pinnedCertificateDer);
    if (!connected.connection)
        co_return couldNotReach(generation);
    const std::shared_ptr<SFTPConnection> connection = connected.connection;
    // Connected but not yet in session_, the connection is listed here so that cutConnections()
    // can reach it during the listing.
    opening_.push_back(connection);
    const auto opened = qScopeGuard([this, connection] { std::erase(opening_, connection); });

    QList<MappedPhoto> photos;
    bool anyListed = false;
    for (const QString& candidate : candidates) {
        if (epoch_ != generation) {
            co_await closeOnWorker(connection);
            co_return std::nullopt;
        }
        auto list = [connection, candidate] { return connection->list(candidate); };
        const auto entries = co_await worker_.call(list);
        if (!entries)
            continue;
        photos = SFTPPhotoListing::mapEntries(*entries, candidate, roots, clock_.now());
        if (!photos.isEmpty())
            break;
        // Tells an empty phone from an unreachable one. If one folder lists without photos and the
        // other fails, the library is ready and empty; only when no folder could be listed is the
        // phone reported out of reach.
        anyListed = true;
    }
    if (photos.isEmpty() && !anyListed) {
        co_await closeOnWorker(connection);
        co_return couldNotReach(generation);
    }
    // An open overtaken during its last listing stores nothing, and a session
    // stored meanwhile is closed before this one takes its place.
    while (epoch_ == generation && session_)
        co_await close(true);
    // Closing suspends, so the epoch is checked once more. From here to the return nothing awaits,
    // and the folder, session and map are stored as one.
    if (epoch_ != generation) {
        co_await closeOnWorker(connection);
        co_return std::nullopt;
    }

    scratchDir_ = SFTPScratchFolders::freshThumbnailFolder(cacheFolder_);
    session_ = Session {connection, pinnedCertificateDer};
    PhotoLibrary library {.status = photo_library_status::Ready {}};
    for (const MappedPhoto& photo : std::as_const(photos)) {
        // When two entries share an id, both are listed but the first one's path serves the id.
        if (!pathById_.contains(photo.item.id))
            pathById_.insert(photo.item.id, photo.remotePath);
        library.items.append(photo.item);
    }
    qCInfo(logSFTP) << "SFTP photos listed:" << library.items.size();
    co_return library;
}

QCoro::Task<std::optional<QUrl>> SFTPBrowseService::thumbnail(QString photoId)
{
    const TaskScope::Hold running = operations_.hold();
    // A second request for a thumbnail already being made gets nothing at once, as the first one
    // will deliver it.
    if (!session_ || !scratchDir_ || !pathById_.contains(photoId) || thumbnailsInFlight_.contains(photoId))
        co_return std::nullopt;
    const QString remotePath = pathById_.value(photoId);
    const QString extension = PhotoExtensions::of(remotePath);
    thumbnailsInFlight_.insert(photoId);

    // The job captures copies and not this object, since it runs on the worker while the members
    // may change.
    Job render = [remotePath, extension, folder = *scratchDir_, photoId, limits = limits_,
                  worker = worker_.context()](std::shared_ptr<SFTPConnection> connection)
        -> QCoro::Task<Attempt> {
        if (PhotoExtensions::isVideo(extension)) {
            const auto file = connection->openForRandomReading(remotePath);
            // The second value tells withSession() whether to reconnect: a failure on a live
            // connection is down to the photo and is not tried again.
            if (!file)
                co_return {std::nullopt, !connection->isConnected()};
            const auto poster = VideoPosterFrame::grab(*file, limits.thumbnailSide, limits.thumbnailBytes,
                                                       SFTPThumbnails::maxDecodedBytes);
            if (!poster)
                co_return {std::nullopt, !connection->isConnected()};
            co_return {SFTPThumbnails::write(*poster, folder, photoId)};
        }
        const auto reader = connection->openForReading(remotePath, limits.thumbnailBytes);
        if (!reader)
            co_return {std::nullopt, !connection->isConnected()};
        QByteArray bytes;
        auto place = [&bytes](const SFTPPiece& piece, const char* data) {
            // The buffer grows to the furthest piece: one of 100 bytes at offset 100 makes it 200
            // long before the first half is there. pump() refuses the result if that half never
            // comes.
            if (piece.offset + piece.length > bytes.size())
                bytes.resize(piece.offset + piece.length);
            std::memcpy(bytes.data() + piece.offset, data, size_t(piece.length));
            return true;
        };
        const auto size = co_await pump(*reader, worker, place);
        if (!size)
            co_return {std::nullopt, !connection->isConnected()};
        // The bytes arrived whole, so a picture that does not decode is no reason to reconnect.
        const auto image = SFTPThumbnails::render(bytes, extension, limits.thumbnailSide);
        if (!image)
            co_return {};
        co_return {SFTPThumbnails::write(*image, folder, photoId)};
    };
    const std::optional<QString> written = co_await withSession(render);
    thumbnailsInFlight_.remove(photoId);
    if (!written)
        co_return std::nullopt;
    co_return QUrl::fromLocalFile(*written);
}

QCoro::Task<std::optional<QUrl>> SFTPBrowseService::fullFile(QString photoId, bool forImport)
{
    const TaskScope::Hold running = operations_.hold();
    if (!session_ || !pathById_.contains(photoId))
        co_return std::nullopt;
    const QString remotePath = pathById_.value(photoId);
    const auto folder = SFTPScratchFolders::copiesFolder(cacheFolder_, forImport);
    if (!folder)
        co_return std::nullopt;
    const QString destination = *folder + u'/' + copyName(photoId, remotePath);
    // An earlier finished copy is returned without asking the phone. Unfinished ones never carry
    // this name, because the download writes to a part file.
    if (isPlainFile(destination))
        co_return QUrl::fromLocalFile(destination);

    const int generation = epoch_;
    // The random part of the name keeps two downloads of one photo from writing to the same file.
    const QString part =
        *folder + u"/."_s + photoId + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".part"_s;
    Job download = [remotePath, part, maxBytes = limits_.fullFileBytes,
                    worker = worker_.context()](std::shared_ptr<SFTPConnection> connection)
        -> QCoro::Task<Attempt> {
        // withSession() may run this job twice with the same part name, and O_EXCL would refuse
        // what the first attempt left.
        files::removeItem(part);
        // One byte more than the limit is asked for. With a limit of 100, a piece ending at 100 is
        // written and one ending at 101 is refused, so an oversized file fails instead of being
        // kept cut short.
        const auto reader = connection->openForReading(remotePath, maxBytes + 1);
        if (!reader)
            co_return {std::nullopt, !connection->isConnected()};
        const int fd = ::open(QFile::encodeName(part).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            co_return {};
        // Past the limit the copy stops: a file of exactly the limit is fine.
        auto place = [fd, maxBytes](const SFTPPiece& piece, const char* data) {
            // Writing at the piece's own offset makes the order of arrival irrelevant; a short
            // write counts as a failure.
            return piece.offset + piece.length <= maxBytes
                && ::pwrite(fd, data, size_t(piece.length), piece.offset) == piece.length;
        };
        const auto size = co_await pump(*reader, worker, place);
        // Some write errors only show up on closing, so its result decides too.
        const bool closed = ::close(fd) == 0;
        if (!size || !closed)
            co_return {std::nullopt, !connection->isConnected()};
        co_return {part};
    };
    const std::optional<QString> copied = co_await withSession(download);
    // Overtaken by an open or an invalidation: the copy may be of another session's file.
    if (!copied || epoch_ != generation) {
        files::removeItem(part);
        co_return std::nullopt;
    }
    // The rename does not replace, so whatever holds the name now, such as a link or a copy
    // finished meanwhile, is removed first.
    if (!files::removeItem(destination) || !files::renameNoReplace(part, destination)) {
        files::removeItem(part);
        co_return std::nullopt;
    }
    co_return QUrl::fromLocalFile(destination);
}

QCoro::Task<> SFTPBrowseService::invalidate(bool removeScratch)
{
    const TaskScope::Hold running = operations_.hold();
    ++epoch_;
    // Cutting comes before close(), whose work is queued on the worker and would otherwise wait
    // behind a transfer still running there.
    cutConnections();
    co_await close(removeScratch);
}

QCoro::Task<> SFTPBrowseService::close(bool removeScratch)
{
    const TaskScope::Hold running = operations_.hold();
    thumbnailsInFlight_.clear();
    pathById_.clear();
    // Taken out before the await, so that nobody else uses or closes the session while the worker
    // is closing it. Without removeScratch, scratchDir_ stays set for a later close to remove.
    const std::optional<Session> ended = std::exchange(session_, std::nullopt);
    const std::optional<QString> folder = removeScratch ? std::exchange(scratchDir_, std::nullopt) : std::nullopt;
    if (ended)
        co_await closeOnWorker(ended->connection);
    if (folder)
        files::removeItem(*folder);
}

QCoro::Task<> SFTPBrowseService::forgetPhone()
{
    const TaskScope::Hold running = operations_.hold();
    co_await invalidate(true);
    // close() removes just the current thumbnail folder; the purge covers the rest of the scratch
    // folders.
    SFTPScratchFolders::purge(cacheFolder_);
}

void SFTPBrowseService::purgeScratch(const QString& cacheFolder)
{
    SFTPScratchFolders::purge(cacheFolder);
}

QString SFTPBrowseService::photosUnavailableText(const SFTPMountError& error)
{
    if (const auto* reported = std::get_if<sftp_mount_error::PhoneReported>(&error)) {
        // A message of nothing but spaces counts as none and gives way to the general text.
        const QString message = text::trimmed(reported->message);
        if (!message.isEmpty())
            return message;
    }
    return tr("This phone can’t share photos right now.  Make sure Nimbrel has file access on your phone, then try "
              "again.");
}

// Runs the job on the current connection and, if it failed because that connection was lost, once
// more on a new one. The result of the second attempt is final.
QCoro::Task<std::optional<QString>> SFTPBrowseService::withSession(Job job)
{
    if (!session_)
        co_return std::nullopt;
    // The shared copy keeps the connection alive if session_ changes, and tells reopen() which one
    // was lost.
    const std::shared_ptr<SFTPConnection> used = session_->connection;
    auto first = [job, used] { return job(used); };
    const Attempt attempt = co_await worker_.run(first);
    if (attempt.written || !attempt.connectionLost)
        co_return attempt.written;
    const bool reopened = co_await reopen(used);
    if (!reopened || !session_)
        co_return std::nullopt;
    auto second = [job, connection = session_->connection] { return job(connection); };
    const Attempt retry = co_await worker_.run(second);
    co_return retry.written;
}

QCoro::Task<bool> SFTPBrowseService::reopen(std::shared_ptr<SFTPConnection> lost)
{
    // One reopen serves all the operations that lost the same connection. A waiter that then finds
    // another connection in the session retries on it; if the session is gone it gives up, and if
    // the lost one is still in place it asks the phone itself.
    if (reopening_)
        co_await qCoro(this, &SFTPBrowseService::reopenFinished);
    // Closed by this side meanwhile, or already reopened by another operation.
    if (!session_ || session_->connection != lost)
        co_return session_.has_value();

    reopening_ = true;
    const int generation = epoch_;
    // Asked again after each await, since an open, an invalidation or another reopen may have
    // moved things on.
    const auto stillLost = [&] { return epoch_ == generation && session_ && session_->connection == lost; };
    bool reopened = false;
    auto request = askForMount_();
    const std::optional<SFTPResolvedMount> mount = co_await std::move(request);
    if (mount && stillLost()) {
        qCInfo(logSFTP) << "SFTP session closed by the phone: reopening";
        const SFTPConnectResult connected = co_await connectOnWorker(*mount, session_->pinnedCertificateDer);
        if (connected.connection)
            opening_.push_back(connected.connection);
        const auto opened = qScopeGuard([this, connection = connected.connection] { std::erase(opening_, connection); });
        if (connected.connection && stillLost()) {
            co_await closeOnWorker(lost);
            if (stillLost()) {
                session_->connection = connected.connection;
                reopened = true;
            }
        }
        // The session changed while this connection was being made, so nobody else will close it.
        if (connected.connection && !reopened)
            co_await closeOnWorker(connected.connection);
    }
    reopening_ = false;
    // The flag is lowered before the signal, so that an operation starting from it does not wait
    // for one that has already gone out.
    Q_EMIT reopenFinished();
    co_return reopened;
}

QCoro::Task<SFTPConnectResult> SFTPBrowseService::connectOnWorker(SFTPResolvedMount mount,
                                                                  QByteArray pinnedCertificateDer)
{
    const auto cut = std::make_shared<SocketCell>();
    // Listed before the worker starts, because connecting can block there and cancelling the cell
    // is how this side stops it. The guard takes it off the list however the coroutine ends.
    connecting_.push_back(cut);
    const auto connected = qScopeGuard([this, cut] { std::erase(connecting_, cut); });
    auto connect = [connector = connector_, mount = std::move(mount), pin = std::move(pinnedCertificateDer), cut] {
        return connector(mount, pin, cut);
    };
    co_return co_await worker_.call(connect);
}

QCoro::Task<> SFTPBrowseService::closeOnWorker(std::shared_ptr<SFTPConnection> connection)
{
    auto end = [connection] { connection->close(); };
    co_await worker_.call(end);
}

void SFTPBrowseService::cutConnections()
{
    // Called directly and not through the worker, which may be stuck in the very read or connect
    // to be broken off. The three steps cover the stored session, connections still being made and
    // those made but not yet stored.
    if (session_)
        session_->connection->interrupt();
    for (const std::shared_ptr<SocketCell>& cut : connecting_)
        cut->cancel();
    for (const std::shared_ptr<SFTPConnection>& connection : opening_)
        connection->interrupt();
}

std::optional<PhotoLibrary> SFTPBrowseService::couldNotReach(int generation) const
{
    // An overtaken open reports nothing: if it began as 4 and epoch_ is now 5, its failure would
    // overwrite the newer outcome.
    if (epoch_ != generation)
        return std::nullopt;
    return unavailable(tr("Couldn’t reach your phone’s photos.  Make sure it’s unlocked and on the same Wi-Fi, then "
                          "try again."));
}

} // namespace nimbrel
