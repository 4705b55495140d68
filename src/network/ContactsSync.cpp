#include "network/ContactsSync.h"

#include "protocol/ContactsAnswers.h"
#include "protocol/ContactsRequests.h"
#include "state/ContactDirectoryFile.h"
#include "network/TransportSession.h"

namespace nimbrel {

void ContactsSync::requestContactTimestamps(LinkTicket ticket)
{
    session_.tasks.start(
        sendStampRequests(session_.line(ContactsRequestAllBody {}), std::move(ticket), ++requestToken_));
}

void ContactsSync::refreshContacts()
{
    if (session_.activeLink)
        requestContactTimestamps(session_.ticket());
}

QCoro::Task<> ContactsSync::sendStampRequests(QByteArray request, LinkTicket ticket, long long token)
{
    for (int sent = 1;; ++sent) {
        if (!ticket.isCurrent())
            co_return;
        QCoro::Task<bool> sending = session_.sendOnLink(request, ticket);
        co_await sending;
        if (sent == 3)
            break;
        QCoro::Task<> waiting = session_.sleep(requestSpacing);
        co_await waiting;
    }
    QCoro::Task<> waiting = session_.sleep(answerWait);
    co_await waiting;
    reportContactsUnanswered(token, ticket);
}

void ContactsSync::reportContactsUnanswered(long long token, const LinkTicket& ticket)
{
    if (!ticket.isCurrent() || requestToken_ != token || answeredToken_ == token)
        return;
    unansweredReported_ = true;
    session_.emitEvent(device_event::ContactsUnanswered {true});
}

void ContactsSync::handleContactTimestamps(const NetworkPacket& packet, const ControlLink* link)
{
    if (!session_.isActive(link))
        return;
    const std::optional<ContactsUidsTimestampsBody> body = ContactsUidsTimestampsBody::decode(packet.body);
    if (!body || !session_.featureState)
        return;
    const DeviceFeatureState::ContactListDiff diff = session_.featureState->diffContactTimestamps(body->entries);
    answeredToken_ = requestToken_;
    if (std::exchange(unansweredReported_, false))
        session_.emitEvent(device_event::ContactsUnanswered {false});
    if (diff.removedAny) {
        session_.emitEvent(device_event::ContactsUpdated {session_.featureState->contactDirectory()});
        persistContacts();
    }
    if (!diff.toFetch.isEmpty())
        session_.tasks.start(
            session_.sendOnLink(session_.line(ContactsRequestVcardsBody {diff.toFetch}), session_.ticket()));
}

void ContactsSync::handleContactVCards(const NetworkPacket& packet, const ControlLink* link)
{
    if (!session_.isActive(link))
        return;
    const std::optional<ContactsVcardsBody> body = ContactsVcardsBody::decode(packet.body);
    if (!body || !session_.featureState)
        return;
    if (std::optional<ContactDirectory> directory = session_.featureState->applyVCards(body->uids, body->vcardsByUid)) {
        session_.emitEvent(device_event::ContactsUpdated {std::move(*directory)});
        persistContacts();
    }
}

void ContactsSync::persistContacts()
{
    if (!session_.pairedDeviceId || !session_.featureState)
        return;
    ContactDirectoryFile::save(session_.featureState->contactsByUid.values(), *session_.pairedDeviceId,
                               ContactDirectoryFile::directory(session_.folders.data));
}

} // namespace nimbrel
