#pragma once

#include "network/ControlLink.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>

namespace nimbrel {

class TransportSession;
struct TransportModules;
struct IdentityBody;

// The one paired phone: remembered on acceptance, restored at start-up, and
// forgotten when the user or the phone (over its pinned link) ends the
// pairing. Nothing that discovery hears can forget it.
class PairingMemory {
public:
    // The phone gets this long to take the unpair notice.
    static constexpr std::chrono::seconds unpairNoticeWindow {2};

    PairingMemory(TransportSession& session, TransportModules& modules)
        : session_(session)
        , modules_(modules)
    {
    }

    // The phone accepted on `link`: its certificate becomes the pin, its
    // name comes from the identity inside TLS.
    void rememberAcceptedPhone(const QString& deviceId, const IdentityBody& phone, const ControlLink& link);
    void restorePairing();
    // The phone sent pair:false on the live link; false when `link` is not it.
    bool handlePhoneUnpaired(const ControlLink* link);
    // Forgets the paired phone with that id: state, pin, contacts, memory.
    void forgetPhone(const QString& deviceId);
    void handleLinkLost(const ControlLink* link);
    // Before a new pairing: the link, loops and state go; pins and files stay.
    void clearPairingState();
    // Another phone is being paired: the old one's pin and contacts go too.
    void forgetStoredPhone(const QString& deviceId);
    // The disconnect command: tells the phone, then forgets it.
    QCoro::Task<> forgetPairedDevice();
    // Ends every download and purges what they fetched.
    void cancelTransfers();

private:
    void installPhoneState(const QString& deviceId, const QString& name);
    void emitContacts();
    void dropPhoneState();
    // The phone's state and the record of its pairing; with its pin and files too.
    void dropPairedPhone(bool withStoredFiles);
    QCoro::Task<> sendUnpairNotice(std::shared_ptr<ControlLink> link);

    TransportSession& session_;
    TransportModules& modules_;
};

} // namespace nimbrel
