/*
 * Keeps the shared session in step with the one paired phone. Accepting or restoring a pairing
 * sets the id, builds the phone's feature state from stored contacts and settings, then emits
 * events that read that state. The ways to end a pairing meet in dropPairedPhone, which clears the
 * record and, when asked, the pin and files. The files are found by the paired id, so they go
 * before it is reset. A lost link leaves the pairing alone and only marks the phone unreachable.
 */
#include "network/PairingMemory.h"

#include "base/Log.h"
#include "model/MessageOverrideStore.h"
#include "protocol/IdentityBody.h"
#include "protocol/KDEConnectPairing.h"
#include "protocol/LocalIdentity.h"
#include "state/CacheFolders.h"
#include "state/ContactDirectoryFile.h"
#include "network/TransportModules.h"
#include "network/TransportSession.h"

namespace nimbrel {

namespace {

// Loading and removing both go through here, so contacts are deleted from the same folder they
// were read from.
std::optional<QString> contactsFolder(const TransportSession& session)
{
    return ContactDirectoryFile::directory(session.folders.data);
}

} // namespace

void PairingMemory::installPhoneState(const QString& deviceId, const QString& name)
{
    // Built in full as a local and moved in last, so the session holds either the previous state
    // or a complete new one.
    DeviceFeatureState state(deviceId, name);
    state.applyNotificationPolicies(session_.notificationPolicies);
    state.notificationAlerts = session_.notificationAlerts;
    state.loadContacts(ContactDirectoryFile::load(deviceId, contactsFolder(session_)));
    state.threadOverrides = MessageOverrideStore::load(deviceId, session_.settings);
    session_.featureState = std::move(state);
}

void PairingMemory::emitContacts()
{
    if (!session_.featureState)
        return;
    ContactDirectory directory = session_.featureState->contactDirectory();
    // An empty directory sends no event, so listeners hear about contacts only when there are
    // some.
    if (!directory.contacts().isEmpty())
        session_.emitEvent(device_event::ContactsUpdated {std::move(directory)});
}

void PairingMemory::rememberAcceptedPhone(const QString& deviceId, const IdentityBody& phone, const ControlLink& link)
{
    session_.pairedDeviceId = deviceId;
    session_.pairedAddress = link.address();
    // Refusals noted for this id were made against an earlier pin, so they are cleared once the
    // new certificate is pinned. Without a captured certificate both stay as they were.
    if (const std::optional<QByteArray> certificate = link.capturedLeafDer()) {
        session_.pins.pin(*certificate, deviceId);
        session_.finder.clearRefusals(deviceId);
    }
    // A name that does not survive sanitizing is replaced by the device id, so the stored record
    // and the event carry the same usable text.
    const QString name = LocalIdentity::sanitizedDeviceName(phone.deviceName).value_or(deviceId);
    session_.pairedStore.save(deviceId, name);
    // This must come before emitContacts, which reads the feature state and does nothing without
    // it.
    installPhoneState(deviceId, name);
    session_.emitEvent(device_event::PairingAccepted {DeviceStatus {deviceId, name}});
    emitContacts();
}

void PairingMemory::restorePairing()
{
    // Already paired in this run: the current status is reported again, but nothing is reloaded
    // and no loop is started.
    if (session_.pairedDeviceId) {
        if (!session_.featureState)
            return;
        session_.emitEvent(device_event::PairingRestored {session_.featureState->currentStatus()});
        // The link counts as reachable only while the receive loop reads that same link. The first
        // test matters because two empty pointers would also compare equal.
        if (session_.activeLink && session_.receiveLoopLink.lock() == session_.activeLink)
            session_.emitEvent(device_event::ReachabilityChanged {true});
        return;
    }
    const std::optional<PairedDeviceStore::Device> device = session_.pairedStore.load(session_.pins);
    if (!device)
        return;
    session_.pairedDeviceId = device->id;
    installPhoneState(device->id, device->name);
    // installPhoneState has just filled featureState, so it can be read here without a check.
    session_.emitEvent(device_event::PairingRestored {session_.featureState->currentStatus()});
    emitContacts();
    session_.finder.start();
    modules_.supervisor.startReconnectLoop();
}

void PairingMemory::dropPhoneState()
{
    // These three go together, so that an open thread or the last shown conversation of one phone
    // is not carried over to the next.
    session_.featureState.reset();
    session_.openConversationThread.reset();
    session_.lastEmittedConversation.reset();
}

void PairingMemory::dropPairedPhone(bool withStoredFiles)
{
    dropPhoneState();
    // Needs the id that is reset just below. With false, pins and contact files stay, but the
    // paired record is cleared all the same.
    if (withStoredFiles && session_.pairedDeviceId)
        forgetStoredPhone(*session_.pairedDeviceId);
    session_.pairedDeviceId.reset();
    session_.pairedStore.clear();
    session_.pairedAddress.reset();
}

bool PairingMemory::handlePhoneUnpaired(const ControlLink* link)
{
    // A notice from a link that has since been replaced must not end the pairing; false tells the
    // caller that nothing changed.
    if (!session_.isActive(link))
        return false;
    qCInfo(logTransport) << "the phone ended the pairing";
    cancelTransfers();
    session_.dropActiveLink();
    session_.receiveLoopLink.reset();
    session_.isReconnecting = false;
    modules_.supervisor.stopReconnectLoop();
    dropPairedPhone(true);
    // Sent last, so a listener that looks at the session finds the phone already gone.
    session_.emitEvent(device_event::Disconnected {});
    return true;
}

void PairingMemory::forgetPhone(const QString& deviceId)
{
    if (session_.pairedDeviceId != deviceId)
        return;
    cancelTransfers();
    session_.isReconnecting = false;
    modules_.supervisor.stopReconnectLoop();
    session_.receiveLoopLink.reset();
    dropPairedPhone(true);
    session_.emitEvent(device_event::Disconnected {});
}

void PairingMemory::handleLinkLost(const ControlLink* link)
{
    if (!session_.isActive(link))
        return;
    // Only what depended on the link ends here. Feature state, pin and caches stay, so a reconnect
    // can carry on with them.
    session_.activeLink.reset();
    session_.receiveLoopLink.reset();
    modules_.photos.endPhotoSession(false);
    modules_.attachments.forgetPending();
    session_.emitEvent(device_event::ReachabilityChanged {false});
    // No redial without a paired phone, or while the link is not expected to be up.
    if (session_.pairedDeviceId && session_.linkExpectedReachable)
        modules_.supervisor.startReconnectLoop();
}

void PairingMemory::clearPairingState()
{
    // Unlike the other ways out, this emits no event of its own.
    session_.receiveLoopLink.reset();
    session_.isReconnecting = false;
    modules_.supervisor.stopReconnectLoop();
    cancelTransfers();
    session_.dropActiveLink();
    dropPairedPhone(false);
}

void PairingMemory::forgetStoredPhone(const QString& deviceId)
{
    session_.pins.removePin(deviceId);
    session_.finder.clearRefusals(deviceId);
    ContactDirectoryFile::removeFile(deviceId, contactsFolder(session_));
    modules_.photos.forgetPhone();
}

void PairingMemory::cancelTransfers()
{
    // Work is ended before the caches are purged; the other way round, a running transfer could
    // still put a file into a folder just emptied.
    modules_.incomingShares.cancelDownloads();
    modules_.outgoingShares.cancelUploads();
    modules_.photos.endPhotoSession(true);
    modules_.payloads.cancelAll();
    modules_.media.forgetArtRequests();
    modules_.icons.forgetRequests();
    modules_.attachments.forgetPending();
    AlbumArtCache::purge(session_.folders.cache);
    NotificationIconCache::purge(session_.folders.cache);
    MMSAttachmentCache::purge(session_.folders.cache);
}

QCoro::Task<> PairingMemory::forgetPairedDevice()
{
    session_.receiveLoopLink.reset();
    // Raised before the wait below, so work begun under the old generation can tell that it is
    // outdated.
    ++session_.generation;
    session_.isPairing = false;
    session_.isReconnecting = false;
    modules_.supervisor.stopReconnectLoop();
    cancelTransfers();
    // The local pointer keeps the link alive across the wait. The session may hold another link by
    // the time the notice is done, so activeLink is reset only if it is still this one.
    if (const std::shared_ptr<ControlLink> link = session_.activeLink) {
        QCoro::Task<> notice = sendUnpairNotice(link);
        co_await notice;
        link->cancel();
        if (session_.activeLink == link)
            session_.activeLink.reset();
    }
    dropPairedPhone(true);
}

QCoro::Task<> PairingMemory::sendUnpairNotice(std::shared_ptr<ControlLink> link)
{
    // A phone that does not take the notice in time is cut off.
    const ClockTimerHandle deadline
        = session_.clock.schedule(unpairNoticeWindow, &session_.owner, [link] { link->cancel(); });
    QCoro::Task<std::optional<PairingLinkError>> sending
        = link->send(KDEConnectPairing::unpairPacket(session_.clock.now()).wireData());
    // The result is dropped on purpose: sent or failed, the caller cancels the link and forgets
    // the phone.
    co_await sending;
}

} // namespace nimbrel
