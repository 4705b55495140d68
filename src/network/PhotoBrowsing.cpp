/*
 * Runs the conversation with the phone that precedes photo browsing and reports its outcome as
 * session events. A refresh sends a request and starts a time-out; the answer comes back through
 * handleSFTPAnswer, which passes the mount to the browse service. That service may ask for another
 * mount of its own through askForMount, and both kinds of request share the one answer packet, so
 * waiting reopens are served first. Work that outlives an await compares the session generation
 * and the link again before it reports anything.
 */
#include "network/PhotoBrowsing.h"

#include "protocol/SFTPBodies.h"
#include "network/TransportSession.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

PhotoLibrary unavailable(const QString& text)
{
    return PhotoLibrary {photo_library_status::Unavailable {text}, {}};
}

QString text(const char* source)
{
    return QCoreApplication::translate("PhotoBrowsing", source);
}

// The cache folder, once what an earlier run left there is gone.
QString withoutOldScratch(const QString& cacheFolder)
{
    SFTPBrowseService::purgeScratch(cacheFolder);
    return cacheFolder;
}

} // namespace

// The purge runs inside browse_'s initialiser, so the old files are gone before the service exists
// to write new ones.
PhotoBrowsing::PhotoBrowsing(TransportSession& session)
    : session_(session)
    , browse_(withoutOldScratch(session.folders.cache), session.clock, [this] { return askForMount(); })
{
}

QCoro::Task<> PhotoBrowsing::requestPhotoBrowse()
{
    if (!session_.isLinkUp()) {
        emitLibrary(unavailable(text("Connect your phone to browse its photos.")));
        co_return;
    }
    emitLibrary(PhotoLibrary {photo_library_status::Loading {}, {}});
    const LinkTicket ticket = session_.ticket();
    handshakePending_ = true;
    // The time-out starts before the send, which can itself suspend. Each refresh takes a new
    // number: with one at 0 s and another at 10 s, the first wait ends at 15 s holding 1 while
    // handshake_ is 2 and says nothing, and the second may report at 25 s.
    session_.tasks.start(awaitAnswer(++handshake_, ticket.generation));
    // A request that could not be written is left to the time-out.
    QCoro::Task<bool> asking = session_.sendOnLink(session_.line(SFTPRequestBody {}), ticket);
    co_await asking;
}

QCoro::Task<> PhotoBrowsing::awaitAnswer(long long handshake, long long generation)
{
    QCoro::Task<> waiting = session_.sleep(answerWindow);
    co_await waiting;
    if (handshake == handshake_)
        handshakeTimedOut(generation);
}

void PhotoBrowsing::handshakeTimedOut(long long generation)
{
    // An answer, a new pairing generation or a lost link each make the message out of date.
    if (!handshakePending_ || generation != session_.generation || !session_.isLinkUp())
        return;
    handshakePending_ = false;
    emitLibrary(unavailable(text("Your phone didn’t respond.  Open KDE Connect on the phone, enable file access for "
                                 "Nimbrel, then tap Refresh.")));
}

void PhotoBrowsing::handleSFTPAnswer(const NetworkPacket& packet, const ControlLink* link)
{
    if (!session_.isActive(link))
        return;
    const std::optional<SFTPMountBody> body = SFTPMountBody::decode(packet.body);
    const std::optional<SFTPMountResolution> resolution
        = body ? std::optional(SFTPResolvedMount::resolve(*body, session_.pairedAddress)) : std::nullopt;
    // Null both for a body that did not decode and for one that resolved to an error; a waiting
    // reopen gets the same empty answer for either.
    const SFTPResolvedMount* mount = resolution ? std::get_if<SFTPResolvedMount>(&*resolution) : nullptr;

    // A reopen asked first; the browse's own answer comes after it.
    if (!mountRequests_.isEmpty()) {
        MountAnswer answer = mountRequests_.takeFirst();
        answer.deliver(mount ? std::optional(*mount) : std::nullopt);
        return;
    }

    // Even an unreadable answer ends the wait, or the time-out would later replace the message
    // reported below.
    endHandshake();
    if (!body) {
        emitLibrary(unavailable(text("Couldn’t read your phone’s photo response.  Try again.")));
        return;
    }
    if (const auto* error = std::get_if<SFTPMountError>(&*resolution)) {
        emitLibrary(unavailable(SFTPBrowseService::photosUnavailableText(*error)));
        return;
    }
    // Both failures have returned by now, so mount is set. It is passed by value because it points
    // into a local that ends with this call.
    session_.tasks.start(openBrowse(*mount, session_.generation));
}

QCoro::Task<> PhotoBrowsing::openBrowse(SFTPResolvedMount mount, long long generation)
{
    // The server must hold the key of the certificate the phone was paired with.
    const QByteArray pin = session_.pairedDeviceId
        ? session_.pins.pinnedCertificate(*session_.pairedDeviceId).value_or(QByteArray())
        : QByteArray();
    QCoro::Task<std::optional<PhotoLibrary>> opening = browse_.open(std::move(mount), pin);
    std::optional<PhotoLibrary> library = co_await opening;
    if (library && generation == session_.generation && session_.isLinkUp())
        emitLibrary(std::move(*library));
}

QCoro::Task<> PhotoBrowsing::fetchRemoteThumbnail(QString photoId)
{
    const long long generation = session_.generation;
    QCoro::Task<std::optional<QUrl>> making = browse_.thumbnail(photoId);
    const std::optional<QUrl> thumbnail = co_await making;
    // A thumbnail that could not be made passes in silence, unlike a whole file, whose failure has
    // its own event.
    if (thumbnail && generation == session_.generation && session_.isLinkUp())
        session_.emitEvent(device_event::PhotoThumbnailReady {photoId, *thumbnail});
}

QCoro::Task<> PhotoBrowsing::fetchRemoteFile(QString photoId)
{
    const long long generation = session_.generation;
    QCoro::Task<std::optional<QUrl>> fetching = browse_.fullFile(photoId, false);
    const std::optional<QUrl> file = co_await fetching;
    if (generation != session_.generation || !session_.isLinkUp())
        co_return;
    if (file)
        session_.emitEvent(device_event::PhotoFileReady {photoId, *file});
    else
        session_.emitEvent(device_event::PhotoFileFailed {photoId});
}

QCoro::Task<std::optional<QUrl>> PhotoBrowsing::fullResolutionPhoto(QString photoId)
{
    if (!session_.isLinkUp())
        co_return std::nullopt;
    const long long generation = session_.generation;
    QCoro::Task<std::optional<QUrl>> fetching = browse_.fullFile(photoId, true);
    const std::optional<QUrl> file = co_await fetching;
    if (generation != session_.generation || !session_.isLinkUp())
        co_return std::nullopt;
    co_return file;
}

void PhotoBrowsing::endPhotoSession(bool removeScratch)
{
    endHandshake();
    // A reopen inside the browser may be waiting on one of these; answering it with nothing lets
    // it finish now instead of at its deadline.
    dropMountRequests();
    session_.tasks.start(browse_.invalidate(removeScratch));
}

void PhotoBrowsing::forgetPhone()
{
    endHandshake();
    dropMountRequests();
    session_.tasks.start(browse_.forgetPhone());
}

QCoro::Task<std::optional<SFTPResolvedMount>> PhotoBrowsing::askForMount()
{
    if (!session_.isLinkUp())
        co_return std::nullopt;
    MountAnswer answer;
    // Queued before the request goes out, so that the phone's answer finds it. The phone, the
    // deadline, a failed send or a dropped link can each settle it.
    mountRequests_.append(answer);
    const ClockTimerHandle deadline = session_.clock.schedule(answerWindow, &session_.owner, [answer]() mutable {
        answer.deliver(std::nullopt);
    });
    QCoro::Task<bool> asking = session_.sendOnLink(session_.line(SFTPRequestBody {}), session_.ticket());
    const bool asked = co_await asking;
    if (!asked)
        answer.deliver(std::nullopt);
    std::optional<SFTPResolvedMount> mount = co_await answer;
    // An entry settled by the deadline or a failed send is still in the list, where it would
    // swallow the next answer meant for a refresh.
    mountRequests_.removeIf([](const MountAnswer& waiting) { return waiting.isDelivered(); });
    co_return mount;
}

void PhotoBrowsing::endHandshake()
{
    handshakePending_ = false;
    ++handshake_;
}

void PhotoBrowsing::dropMountRequests()
{
    // The list is emptied before anything is delivered, since a waiter that resumes edits
    // mountRequests_ itself.
    for (MountAnswer answer : std::exchange(mountRequests_, {}))
        answer.deliver(std::nullopt);
}

void PhotoBrowsing::emitLibrary(PhotoLibrary library)
{
    session_.emitEvent(device_event::PhotosUpdated {std::move(library)});
}

} // namespace nimbrel
