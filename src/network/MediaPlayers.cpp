/*
 * Turns the phone's media reports into state changes, events and follow-up requests, and sends the
 * user's controls the other way. handleMpris either starts an album art download or folds the
 * report into the session's featureState, then asks for art and now-playing details. Art passes
 * through artRequests_ twice: takeUnrequested picks what to ask for, and store or forget settles
 * it after the download. Background work runs in session_.tasks and carries the LinkTicket taken
 * when it was started.
 */
#include "network/MediaPlayers.h"

#include "base/Overloaded.h"
#include "protocol/MprisRequestBody.h"
#include "protocol/MprisUpdateBody.h"
#include "network/PayloadDownloads.h"
#include "network/TransportSession.h"

#include <QFile>

namespace nimbrel {

void MediaPlayers::requestMediaPlayers(LinkTicket ticket)
{
    // The same bytes each time: the phone sees one request repeated.
    session_.tasks.start(sendPlayerListRequests(session_.line(MprisRequestBody::playerList()), std::move(ticket)));
}

QCoro::Task<> MediaPlayers::sendPlayerListRequests(QByteArray request, LinkTicket ticket)
{
    // The ticket is checked before each send, so a link replaced during a pause ends the loop
    // without another request. While it stays current, the sends start at about 0, 2 and 4 s plus
    // the time spent sending, and no pause follows the third.
    for (int attempt = 1; attempt <= 3 && ticket.isCurrent(); ++attempt) {
        QCoro::Task<bool> sending = session_.sendOnLink(request, ticket);
        co_await sending;
        if (attempt < 3) {
            QCoro::Task<> waiting = session_.sleep(requestSpacing);
            co_await waiting;
        }
    }
}

QCoro::Task<> MediaPlayers::sendOnce(QByteArray request, LinkTicket ticket)
{
    QCoro::Task<bool> sending = session_.sendOnLink(std::move(request), std::move(ticket));
    co_await sending;
}

void MediaPlayers::handleMpris(const NetworkPacket& packet, const ControlLink* link)
{
    // A packet from a link other than the active one is dropped before it is decoded or can touch
    // the state.
    if (!session_.isActive(link))
        return;
    const std::optional<MprisUpdateBody> body = MprisUpdateBody::decode(packet.body);
    if (!body)
        return;
    // An absent flag counts as false, so an ordinary report goes on to the state below.
    if (body->transferringAlbumArt.value_or(false)) {
        // Such a packet only carries the picture; the rest of it is not news.
        if (body->albumArtUrl && !body->albumArtUrl->isEmpty())
            session_.tasks.start(downloadAlbumArt(packet, *body->albumArtUrl, session_.ticket()));
        return;
    }
    if (!session_.featureState)
        return;
    DeviceFeatureState& state = *session_.featureState;
    MprisOutcome outcome = state.applyMpris(*body, session_.clock.now());
    // A media report can also take notifications off the list. That is published on its own,
    // whether or not the report yields a media snapshot.
    if (outcome.prunedNotifications)
        session_.emitEvent(device_event::NotificationsUpdated {std::move(*outcome.prunedNotifications)});
    // Taken once, so that the requests born of this report are all bound to the same link.
    const LinkTicket ticket = session_.ticket();
    if (outcome.snapshot) {
        session_.emitEvent(device_event::MediaUpdated {std::move(*outcome.snapshot)});
        // Read from the state, because the snapshot was moved into the event just above.
        for (const MediaArtRequest& art : artRequests_.takeUnrequested(state.media.artRequests()))
            session_.tasks.start(sendOnce(session_.line(MprisRequestBody::albumArt(art.player, art.url)), ticket));
    }
    for (const QString& player : outcome.playersNeedingNowPlaying)
        session_.tasks.start(sendOnce(session_.line(MprisRequestBody::nowPlaying(player)), ticket));
}

QCoro::Task<> MediaPlayers::downloadAlbumArt(NetworkPacket packet, QString url, LinkTicket ticket)
{
    const QString name = PayloadDownloads::uniqueName(QStringLiteral("art-"), QStringLiteral(".img"));
    QCoro::Task<PayloadDownloads::Outcome> fetching
        = downloads_.fetch(PayloadKind::albumArt(), std::move(packet), std::move(ticket), name);
    const PayloadDownloads::Outcome outcome = co_await fetching;
    std::visit(Overloaded {
                   [&](const QString& file) {
                       // The state may have been dropped while the download ran. With nothing left
                       // to refer to the file, it is deleted instead of staying on the disk.
                       if (!session_.featureState) {
                           QFile::remove(file);
                           return;
                       }
                       MediaState& media = session_.featureState->media;
                       // store returns the URL of a picture it pushed out, and deleting that
                       // picture's file falls to this caller.
                       if (const std::optional<QUrl> evicted
                           = artRequests_.store(media, url, QUrl::fromLocalFile(file)))
                           QFile::remove(evicted->toLocalFile());
                       session_.emitEvent(device_event::MediaUpdated {media});
                   },
                   // Not fetched: a later report asks for the picture again.
                   [&](const PayloadDownloads::Expired&) { artRequests_.forget(url); },
                   [&](const PayloadDownloads::Failed&) { artRequests_.forget(url); },
                   // Refused offers, pictures that were not and stale links keep
                   // their art counted as asked for in this pairing.
                   [](const auto&) {},
               },
               outcome);
}

QCoro::Task<> MediaPlayers::sendMediaControl(QString player, MediaAction action)
{
    // Without an active link the control is dropped, not kept for the next link.
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending
        = session_.sendOnLink(session_.line(MprisRequestBody::forAction(player, action)), session_.ticket());
    co_await sending;
}

QCoro::Task<> MediaPlayers::refreshMedia()
{
    // A single request, without the repeats of requestMediaPlayers; the phone's report comes back
    // through handleMpris.
    if (!session_.activeLink)
        co_return;
    QCoro::Task<bool> sending = session_.sendOnLink(session_.line(MprisRequestBody::playerList()), session_.ticket());
    co_await sending;
}

} // namespace nimbrel
