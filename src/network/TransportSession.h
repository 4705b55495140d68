#pragma once

#include "base/Clock.h"
#include "base/OneShot.h"
#include "base/TaskScope.h"
#include "model/DeviceEvent.h"
#include "model/NotificationAppPolicy.h"
#include "protocol/CertificatePinStore.h"
#include "protocol/DeviceIdentityStore.h"
#include "protocol/KDEPairingLink.h"
#include "protocol/LocalIdentity.h"
#include "protocol/NetworkPacket.h"
#include "state/AppFolders.h"
#include "state/DeviceFeatureState.h"
#include "network/ControlLink.h"
#include "network/LinkTicket.h"
#include "network/PhoneEndpoint.h"
#include "network/PhoneFinder.h"

#include <QHash>
#include <QObject>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace nimbrel {

class Settings;

// What the transport is built from; the composition root hands it all in.
struct TransportServices {
    LocalIdentity identity;
    Clock& clock;
    Settings& settings;
    DeviceIdentityStore& identities;
    PhoneFinder& finder;
    AppFolders folders;
};

// The one record of state that every module of the transport shares, on the
// transport's thread. Fields are read freely; each is changed by the module
// named beside it.
class TransportSession {
public:
    using Events = std::function<void(const DeviceEvent&)>;

    // `owner` is the transport: the context of every wait, the parent of every link.
    TransportSession(TransportServices services, QObject& owner, Events events);

    const LocalIdentity identity;
    Clock& clock;
    Settings& settings;
    DeviceIdentityStore& identities;
    PhoneFinder& finder;
    const AppFolders folders;
    QObject& owner;
    CertificatePinStore pins;
    PairedDeviceStore pairedStore;

    // The control link: the one being paired or dialled, then the live one.
    std::shared_ptr<ControlLink> activeLink;
    // The link whose receive loop runs (the receive loop).
    std::weak_ptr<ControlLink> receiveLoopLink;
    // Raised whenever a pairing attempt or a link is given up (pairing, link supervision, memory).
    long long generation = 0;
    bool isPairing = false;

    // The paired phone (memory).
    std::optional<QString> pairedDeviceId;
    std::optional<QString> pairedAddress;
    std::optional<DeviceFeatureState> featureState;

    // Link supervision.
    bool linkExpectedReachable = true;
    bool isReconnecting = false;
    // Raised by every attempt: one that ends after another began (the network
    // came back meanwhile) leaves isReconnecting to the one still running.
    long long reconnectAttempt = 0;
    std::optional<std::chrono::nanoseconds> lastReconnectAt;
    // Raised to end the running reconnect loop.
    long long reconnectLoop = 0;

    // Notifications.
    QHash<QString, NotificationAppPolicy> notificationPolicies;
    QHash<QString, NotificationAlertMode> notificationAlerts;
    std::optional<std::chrono::nanoseconds> lastNotificationReconcileStart;

    // Conversations.
    std::optional<qint64> openConversationThread;
    std::optional<QList<Message>> lastEmittedConversation;
    qint64 openMessageReconcileWindows = 0;
    std::optional<std::chrono::nanoseconds> lastMessageReconcileStart;
    std::optional<std::chrono::nanoseconds> bootstrapReconcileInFlightUntil;

    // Every coroutine of the transport: those started and left to run, and
    // those the face's callers await.
    TaskScope tasks;
    // The transport is going: nothing new starts, nothing is reported.
    bool closing = false;

    void emitEvent(const DeviceEvent& event) const
    {
        if (!closing)
            events_(event);
    }

    std::chrono::nanoseconds sinceBoot() const { return clock.sinceBoot(); }
    // Ends early, at once, once the transport is closing.
    QCoro::Task<> sleep(std::chrono::nanoseconds delay);
    // The transport goes: every ticket turns stale, the link ends and every
    // sleep wakes, so that each coroutine runs out. The modules end their
    // transfers themselves.
    void close();

    LinkTicket ticket() const { return LinkTicket {this, activeLink, generation}; }
    bool isActive(const ControlLink* link) const { return link && activeLink.get() == link; }
    // A live link: set up and handed to the receive loop; not one still being dialled.
    bool isLinkUp() const { return activeLink && receiveLoopLink.lock() == activeLink; }
    // The link's handshake is done: from now on packets may be written to it.
    void markLinkUp(const std::shared_ptr<ControlLink>& link);
    // Cancels and forgets the control link, if any.
    void dropActiveLink();

    // One packet of a body that knows its type, as its wire line.
    template <typename Body>
    QByteArray line(const Body& body) const
    {
        return NetworkPacket::make(clock, Body::packetType.toString(), body.toJson()).wireData();
    }
    QByteArray line(const QString& type, const QJsonObject& body) const
    {
        return NetworkPacket::make(clock, type, body).wireData();
    }

    // Writes one packet on the ticket's link while the ticket is current;
    // true once it was written. A failed write ends the link: the phone may
    // have stopped reading without closing.
    QCoro::Task<bool> sendOnLink(QByteArray bytes, LinkTicket ticket);
    // Writes one packet `sends` times, `spacing` apart, and waits `settle`
    // after the last; false when the ticket went stale before a send.
    QCoro::Task<bool> sendSpaced(QByteArray bytes, LinkTicket ticket, int sends, std::chrono::nanoseconds spacing,
                                 std::chrono::nanoseconds settle);

    // A new, undialled control link to the phone. With `pin` the phone must
    // present that certificate; without, it is captured to be pinned. A key
    // store that is locked or not answering fails with its error.
    using LinkOrError = std::variant<std::shared_ptr<ControlLink>, DeviceIdentityStore::StoreError>;
    LinkOrError makeControlLink(const PhoneEndpoint& endpoint, std::optional<QByteArray> pin);
    // This computer's identity line as it goes inside TLS.
    QByteArray insideIdentityLine() const;
    // This computer's certificate, once loaded.
    std::optional<QByteArray> ourCertificate() const;

private:
    Events events_;
    QList<OneShot<bool>> sleepers_;
};

} // namespace nimbrel
