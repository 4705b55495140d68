#pragma once

#include "protocol/NetworkPacket.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include <chrono>

namespace nimbrel {

class TransportSession;

// The phone's contacts in two steps: every contact's uid with its change
// stamp, then the cards of only the new or changed ones. A phone that stays
// silent (its user has not allowed this computer) is reported as such, and
// taken back once it answers.
class ContactsSync {
public:
    static constexpr std::chrono::seconds requestSpacing {2};
    static constexpr std::chrono::seconds answerWait {10}; // after the third request

    explicit ContactsSync(TransportSession& session)
        : session_(session)
    {
    }

    // Three requests 2 s apart while the ticket stays current, then the check.
    void requestContactTimestamps(LinkTicket ticket);
    // The user's refresh, on the live link.
    void refreshContacts();
    void handleContactTimestamps(const NetworkPacket& packet, const ControlLink* link);
    void handleContactVCards(const NetworkPacket& packet, const ControlLink* link);

private:
    QCoro::Task<> sendStampRequests(QByteArray request, LinkTicket ticket, long long token);
    void reportContactsUnanswered(long long token, const LinkTicket& ticket);
    void persistContacts();

    TransportSession& session_;
    long long requestToken_ = 0;
    long long answeredToken_ = 0;
    bool unansweredReported_ = false;
};

} // namespace nimbrel
