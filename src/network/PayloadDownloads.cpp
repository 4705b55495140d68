/*
 * Fetches payloads over separate links into cache folders, with a limited number of running
 * transfers for each kind. An offer is checked first, then takes a turn in its kind's lane, and
 * only then downloads to a temporary file that is renamed once it passes its checks. A finished
 * transfer hands its turn to the next waiter that is still in time. cancelAll reaches both groups:
 * running links are cancelled and waiters are woken with an end.
 */
#include "network/PayloadDownloads.h"

#include "model/ImageSignature.h"
#include "protocol/PayloadLimits.h"
#include "state/CacheFolders.h"
#include "network/TransportSession.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace nimbrel {

namespace {

// A file that cannot be opened counts as no image, and one shorter than 16 bytes is judged by what
// it has.
bool beginsLikeImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return hasImageSignature(file.read(16));
}

} // namespace

// The kinds are function statics, so the references that fetch and transfer hold stay valid across
// their waits. The size limit is inclusive: 5,242,880 bytes of album art pass, one more is
// refused.
const PayloadKind& PayloadKind::albumArt()
{
    static const PayloadKind kind {Name::albumArt, 5 * 1024 * 1024, QStringLiteral(".art-"),
                                   &AlbumArtCache::directory, true};
    return kind;
}

const PayloadKind& PayloadKind::notificationIcon()
{
    static const PayloadKind kind {Name::notificationIcon, 2 * 1024 * 1024, QStringLiteral(".icon-"),
                                   &NotificationIconCache::directory, true};
    return kind;
}

const PayloadKind& PayloadKind::mmsAttachment()
{
    // The one kind that need not be an image, so its content is not checked after the download.
    static const PayloadKind kind {Name::mmsAttachment, 64 * 1024 * 1024, QStringLiteral(".mms-"),
                                   &MMSAttachmentCache::directory, false};
    return kind;
}

QString PayloadDownloads::uniqueName(const QString& prefix, const QString& suffix)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + suffix;
}

QCoro::Task<PayloadDownloads::Outcome> PayloadDownloads::fetch(const PayloadKind& kind, NetworkPacket packet,
                                                               LinkTicket ticket, QString finalName)
{
    // A missing size becomes 0 and is refused by the lower bound.
    const qint64 size = packet.payloadSize.value_or(0);
    if (size < 1 || size > kind.maximumBytes || !packet.payloadTransferInfo
        || !payloadPorts.contains(packet.payloadTransferInfo->port))
        co_return Refused {};
    if (!session_.pairedAddress || !session_.pairedDeviceId)
        co_return Refused {};
    std::optional<QByteArray> pin = session_.pins.pinnedCertificate(*session_.pairedDeviceId);
    if (!pin)
        co_return Refused {};
    DeviceIdentityStore::Result loaded = session_.identities.loadOrCreate(session_.identity.deviceId,
                                                                         session_.clock.now());
    auto* identity = std::get_if<TlsIdentity>(&loaded);
    if (!identity)
        co_return Refused {};
    // Address, port, identity and pin are fixed before the wait, so a later change in the session
    // does not redirect this offer. Until its turn the link is not in links_, and cancelAll
    // reaches it through the waiter.
    auto link = std::make_unique<KDEPayloadLink>(*session_.pairedAddress, packet.payloadTransferInfo->port,
                                                 std::move(*identity), std::move(*pin), session_.clock, timing);

    QCoro::Task<Turn> waiting = takeTurn(kind.name);
    const Turn turn = co_await waiting;
    // Neither of these two results holds a turn, so they must return without releasing one.
    if (turn == Turn::expired)
        co_return Expired {};
    if (turn == Turn::ended)
        co_return Stale {};
    QCoro::Task<Outcome> transferring = transfer(kind, std::move(link), size, std::move(ticket), std::move(finalName));
    Outcome outcome = co_await transferring;
    // Every return in transfer comes back through here, so a granted turn is given up once
    // whatever the outcome.
    releaseTurn(kind.name);
    co_return outcome;
}

QCoro::Task<PayloadDownloads::Outcome> PayloadDownloads::transfer(const PayloadKind& kind,
                                                                  std::unique_ptr<KDEPayloadLink> link, qint64 size,
                                                                  LinkTicket ticket, QString finalName)
{
    // A turn that came after the link was given up fetches nothing.
    if (!ticket.isCurrent())
        co_return Stale {};
    const std::optional<QString> folder = kind.folder(session_.folders.cache);
    if (!folder)
        co_return Failed {};
    const QDir dir(*folder);
    const QString temporary = dir.filePath(uniqueName(kind.temporaryPrefix, {}));
    // Ownership moves into links_, where cancelAll can find the link; the plain pointer serves to
    // start the download and to pick out the entry afterwards.
    KDEPayloadLink* running = link.get();
    links_.push_back(std::move(link));
    QCoro::Task<std::optional<PayloadLinkError>> downloading = running->download(size, temporary);
    const std::optional<PayloadLinkError> failure = co_await downloading;
    std::erase_if(links_, [running](const std::unique_ptr<KDEPayloadLink>& held) { return held.get() == running; });
    if (failure) {
        QFile::remove(temporary);
        co_return Failed {};
    }
    // Checked again because the link or generation may have changed during the download; a
    // complete file is then deleted too.
    if (!ticket.isCurrent()) {
        QFile::remove(temporary);
        co_return Stale {};
    }
    if (kind.mustBeImage && !beginsLikeImage(temporary)) {
        QFile::remove(temporary);
        co_return Rejected {};
    }
    const QString final = dir.filePath(finalName);
    // QFile::rename does not overwrite, so an existing file with the final name makes this fail.
    // Both names are in one folder.
    if (!QFile::rename(temporary, final)) {
        QFile::remove(temporary);
        co_return Failed {};
    }
    co_return final;
}

QCoro::Task<PayloadDownloads::Turn> PayloadDownloads::takeTurn(PayloadKind::Name kind)
{
    Lane& lane = lanes_[size_t(kind)];
    if (lane.running < transfersPerKind) {
        ++lane.running;
        co_return Turn::granted;
    }
    // More than the phone can hold at once cannot be real offers.
    if (lane.waiting.size() >= phonePorts)
        co_return Turn::expired;
    const OneShot<Turn> turn;
    // An offer queued at 100 s is worth fetching until just before 110 s. No timer watches this:
    // the time is compared only when a transfer of the same kind ends.
    lane.waiting.append(Waiter {session_.sinceBoot() + offerWindow, turn});
    co_return co_await turn;
}

void PayloadDownloads::releaseTurn(PayloadKind::Name kind)
{
    Lane& lane = lanes_[size_t(kind)];
    // The turn passes on directly; offers the phone gave up on go unfetched.
    while (!lane.waiting.isEmpty()) {
        // Taken off the queue before it is woken, since delivering resumes the waiter at once and
        // that code may use the lane again.
        Waiter next = lane.waiting.takeFirst();
        if (next.until > session_.sinceBoot()) {
            next.turn.deliver(Turn::granted);
            return;
        }
        next.turn.deliver(Turn::expired);
    }
    // Reached only when nobody took the turn. With three running and a waiter in time the count
    // stays 3; with none it drops to 2.
    --lane.running;
}

void PayloadDownloads::cancelAll()
{
    for (const std::unique_ptr<KDEPayloadLink>& link : links_)
        link->cancel();
    // All queues are emptied before the first waiter is woken, so resumed code cannot disturb the
    // loop. The running counts are left alone, because each cancelled transfer releases its own
    // turn in fetch.
    QList<Waiter> ended;
    for (Lane& lane : lanes_)
        ended.append(std::exchange(lane.waiting, {}));
    for (Waiter& waiter : ended)
        waiter.turn.deliver(Turn::ended);
}

} // namespace nimbrel
