/*
 * Receives what the phone shares. Texts and links become events; files are downloaded under a
 * hidden name, moved to a free visible name and then recorded in the files list. A share starts at
 * once while a download slot is free, else it waits, and each finished download starts waiting
 * ones. The download lists own the links while coroutines hold bare pointers to them, so a link
 * has to stay in a list until its coroutine is done with it.
 */
#include "network/IncomingShares.h"

#include "base/Files.h"
#include "protocol/IncomingShare.h"
#include "state/ReceivedFilesDestination.h"
#include "network/FileRows.h"
#include "network/TransportSession.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

namespace nimbrel {

namespace {

// Another download may take the free name between the look and the move.
constexpr int placingAttempts = 3;

// A hidden name in the folder for a file still on its way.
QString arrivalPath(const QString& folder)
{
    // The random part keeps downloads running side by side from sharing a temporary file.
    return folder + QStringLiteral("/.nimbrel-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

void IncomingShares::handleShareRequest(const NetworkPacket& packet, const ControlLink* link)
{
    if (!session_.isActive(link))
        return;
    const std::optional<IncomingShare> share = classifyShare(packet);
    if (!share)
        return;
    if (const auto* inlineShare = std::get_if<IncomingInlineShare>(&*share)) {
        session_.emitEvent(device_event::ShareReceived {*inlineShare});
        return;
    }
    const IncomingFileShare& file = std::get<IncomingFileShare>(*share);
    // Without a port there is nothing to connect to, so the file is created here and takes no
    // download slot.
    if (!file.port) {
        receiveEmptyFile(file);
        return;
    }
    // With 4 running, the fifth share waits; with 64 waiting as well, the next one is dropped. The
    // generation is noted so that the share can be discarded if the session has moved on before
    // its turn.
    if (qsizetype(downloads_.size()) < maximumDownloads)
        startShareDownload(file);
    else if (waiting_.size() < maximumWaiting)
        waiting_.append(WaitingShare {file, session_.generation});
}

void IncomingShares::cancelDownloads()
{
    for (Download& download : downloads_) {
        download->cancel();
        // The link is kept, not destroyed, because its coroutine is still suspended inside
        // download(); finishShareDownload removes it once that returns. Clearing the running list
        // at once frees the slots for new downloads.
        cancelled_.push_back(std::move(download));
    }
    downloads_.clear();
    waiting_.clear();
}

void IncomingShares::startShareDownload(const IncomingFileShare& share)
{
    if (!session_.activeLink || !session_.pairedAddress || !session_.pairedDeviceId)
        return;
    // The payload connection is given the certificate pinned for the paired phone; without a pin
    // no download starts.
    const std::optional<QByteArray> pin = session_.pins.pinnedCertificate(*session_.pairedDeviceId);
    if (!pin)
        return;
    DeviceIdentityStore::Result loaded = session_.identities.loadOrCreate(session_.identity.deviceId,
                                                                          session_.clock.now());
    auto* identity = std::get_if<TlsIdentity>(&loaded);
    if (!identity)
        return;
    auto link = std::make_unique<KDEPayloadLink>(*session_.pairedAddress, *share.port, std::move(*identity), *pin,
                                                 session_.clock);
    KDEPayloadLink* started = link.get();
    // Stored before the coroutine is created, since a QCoro task runs at once up to its first
    // suspension and may already call finishShareDownload, which has to find the link here.
    downloads_.push_back(std::move(link));
    session_.tasks.start(receiveSharedFile(share, started, session_.ticket()));
}

QCoro::Task<> IncomingShares::receiveSharedFile(IncomingFileShare share, KDEPayloadLink* link, LinkTicket ticket)
{
    const std::optional<QString> folder = destinationFolder();
    if (!folder) {
        // Needed on this path too, or the link would hold its slot for good.
        finishShareDownload(link);
        co_return;
    }
    // The link writes a ".part" beside this and moves it here once complete.
    const QString arrived = arrivalPath(*folder);
    QCoro::Task<std::optional<PayloadLinkError>> downloading
        = link->download(share.byteSize.value_or(KDEPayloadLink::unknownSize), arrived);
    const std::optional<PayloadLinkError> failure = co_await downloading;
    // This destroys the link, so the pointer must not be used below. The slot is freed whether the
    // download succeeded or failed.
    finishShareDownload(link);
    if (failure)
        co_return;
    // The session may have changed while the file came in; a complete file is then deleted instead
    // of being placed and listed.
    if (!ticket.isCurrent()) {
        files::removeItem(arrived);
        co_return;
    }
    placeReceivedFile(arrived, *folder, share);
}

void IncomingShares::finishShareDownload(const KDEPayloadLink* link)
{
    const auto same = [link](const Download& download) { return download.get() == link; };
    std::erase_if(downloads_, same);
    std::erase_if(cancelled_, same);
    pumpWaitingShares();
}

void IncomingShares::pumpWaitingShares()
{
    // Shares queued under another generation go first, so they neither start nor take up a place.
    waiting_.removeIf([&](const WaitingShare& waiting) { return waiting.generation != session_.generation; });
    // The share leaves the queue before it starts, so a download that ends at once and calls back
    // into this method cannot start it twice. One that fails to start takes no slot, and the loop
    // moves on to the next.
    while (qsizetype(downloads_.size()) < maximumDownloads && !waiting_.isEmpty())
        startShareDownload(waiting_.takeFirst().share);
}

void IncomingShares::receiveEmptyFile(const IncomingFileShare& share)
{
    const std::optional<QString> folder = destinationFolder();
    if (!folder)
        return;
    const QString arrived = arrivalPath(*folder);
    // O_EXCL makes the call fail if the name exists, and O_NOFOLLOW refuses a symbolic link; 0600
    // lets just the owner read and write.
    const int fd = ::open(QFile::encodeName(arrived).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return;
    if (::close(fd) != 0) {
        files::removeItem(arrived);
        return;
    }
    placeReceivedFile(arrived, *folder, share);
}

std::optional<QString> IncomingShares::destinationFolder() const
{
    const std::optional<ReceivedFilesDestination::Resolved> resolved
        = ReceivedFilesDestination::resolve(session_.settings, session_.folders.data);
    if (!resolved)
        return std::nullopt;
    const QString folder = resolved->url.toLocalFile();
    // Creating an entry in a folder takes both write and search permission. A chosen folder
    // without them, or one that is gone, gives way to the container folder.
    if (resolved->kind == ReceivedFilesDestination::Kind::userSelected
        && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return ReceivedFilesDestination::containerFolder(session_.folders.data);
    return folder;
}

void IncomingShares::placeReceivedFile(const QString& from, const QString& folder, const IncomingFileShare& share)
{
    for (int attempt = 0; attempt < placingAttempts; ++attempt) {
        const QString name = IncomingFileShare::uniqueFileNameIn(folder, share.fileName);
        const QString target = folder + u'/' + name;
        // The name was free when it was picked, but the move refuses to overwrite, so a file that
        // appeared in between costs one attempt and a new name is sought.
        if (!files::renameNoReplace(from, target))
            continue;
        // Recorded after the move, because the row needs the final name, and an unknown size is
        // read from the file at its final place.
        recordFileRow(session_, FileTransfer {.id = newFileRowId(u"recv-"),
                                              .fileName = name,
                                              .kind = fileKindForPath(name),
                                              .byteSize = share.byteSize.value_or(QFileInfo(target).size()),
                                              .direction = TransferDirection::fromPhone,
                                              .receivedAt = session_.clock.now(),
                                              .localURL = QUrl::fromLocalFile(target)});
        return;
    }
    // After three failed attempts the hidden file is removed, and no row is recorded.
    files::removeItem(from);
}

} // namespace nimbrel
