/*
 * Joins the hub's parts around one shared state: transport events come in through handleEvent,
 * which passes them to the part concerned or writes them into state_, and the user's requests go
 * out as commands. The constructor links the parts, and activate then connects the events and
 * starts the notifier and the lifecycle watcher. Phone data counts only while a phone is
 * connected. Losing or changing the phone clears what belonged to it through resetDeviceState.
 * shutDown waits for the transport first and the worker second, and the destructor runs it while
 * the members still exist.
 */
#include "hub/ConnectionService.h"

#include "hub/DesktopNotifier.h"
#include "state/ReceivedFilesDestination.h"

#include <QPointer>

namespace nimbrel {

using namespace std::chrono_literals;

ConnectionService::ConnectionService(Collaborators c, QObject* parent)
    : QObject(parent)
    , phone_(c.transport)
    , lifecycle_(c.lifecycle)
    , context_ {state_, phone_, c.clock, c.settings, c.folders, *this, worker_, c.notifier, c.clipboard, c.urlOpener,
                c.isDemoTransport, c.demoPhotos}
    , files_(context_, c.knownSenderDirectory)
    , presence_(context_, pairing_, files_)
    , conversations_(context_, files_)
    , notifications_(context_, conversations_)
    , outbox_(context_)
    , photos_(context_)
    , import_(context_, files_)
    , sharing_(context_, outbox_)
    , calls_(context_)
    , effects_(context_)
{
    notifications_.loadAppSettings();
    // These hooks let files_ and presence_ reach parts that they are not given in their
    // constructors.
    files_.onKnownSendersLoaded = [this] { conversations_.knownSendersLoaded(); };
    presence_.onFirstContact = [this] { notifications_.requestBannerPermissionIfNeeded(); };
    presence_.onReachabilityApplied = [this] { outbox_.flushIfReachable(); };
    if (c.notifier) {
        // The hook reaches this hub through the handle it holds, never a handle of the whole process.
        c.notifier->onReply = [self = QPointer(this)](QString id, QString text) {
            // A lookup rather than a plain pointer: it gives null once the hub is destroyed, so
            // code that asks again after a wait can tell.
            auto service = [self]() -> ConnectionService* { return self.data(); };
            return self->notifications_.bannerReply(service, id, text);
        };
    }
}

ConnectionService::~ConnectionService()
{
    shutDown();
}

void ConnectionService::shutDown()
{
    // Answered while every part is still here, so that no coroutine is left
    // behind waiting for ever; answers from the phone may still write to disk.
    phone_.shutDown(std::chrono::seconds(10));
    worker_.drain(std::chrono::seconds(10));
}

void ConnectionService::activate()
{
    // A second run would connect the signal twice, and each event would then be applied twice.
    if (isActivated_)
        return;
    isActivated_ = true;
    // Queued, so events are applied one whole event at a time, in the order the
    // transport decided; connected before the first command, so none is missed.
    connect(&phone_.transport(), &DeviceTransport::eventOccurred, this, &ConnectionService::handleEvent,
            Qt::QueuedConnection);
    // Nobody awaits this task: a QCoro task starts at once and runs on after its handle is
    // dropped. It takes both tables by value, so they live in the coroutine and later changes to
    // the state do not touch them.
    runStartupSequence(state_.notificationAppPolicies.peek(), state_.notificationAppAlerts.peek());
    if (context_.notifier) {
        context_.notifier->start([self = QPointer(this)](DesktopNotificationAuthorization authorization) {
            // The answer may come after the hub is gone; the guarded pointer is null by then and
            // the answer is dropped.
            if (self)
                self->state_.notificationAuthorization.set(authorization);
        });
    }
    if (lifecycle_) {
        lifecycle_->start([self = QPointer(this)](bool reachable, SleepDelay delay) {
            if (self)
                self->presence_.lifecycleChanged(reachable, std::move(delay));
        });
    }
}

QCoro::Task<> ConnectionService::runStartupSequence(QHash<QString, NotificationAppPolicy> policies,
                                                    QHash<QString, NotificationAlertMode> alerts)
{
    // One command is awaited before the next is sent, so the restore is asked for only after the
    // commands for policies and alert modes have finished.
    auto sendingPolicies = phone_.command(device_command::SetNotificationPolicies {policies});
    co_await sendingPolicies;
    auto sendingAlerts = phone_.command(device_command::SetNotificationAlerts {alerts});
    co_await sendingAlerts;
    auto restoring = phone_.command(device_command::RestorePairing {});
    co_await restoring;
}

void ConnectionService::handleEvent(const DeviceEvent& event)
{
    using namespace device_event;
    // Comes before the dispatch, so presence_ also hears of events that are dropped below for want
    // of a phone.
    presence_.noteHeard(event);
    const bool connected = state_.isConnected();
    // The order of the branches is a rule. Types tested above the !connected branch act with or
    // without a phone, as pairing events must; types below it are dropped without one. An event
    // that carries phone data therefore belongs below. A type that no branch names is ignored
    // while a phone is connected.
    std::visit([&](const auto& e) {
        using E = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<E, Discovered>) {
            pairing_.noteDiscovered(e.device);
        } else if constexpr (std::is_same_v<E, DiscoveryFailed>) {
            // A failure shows only while the search has found nothing; devices already listed stay
            // on offer.
            const auto* searching = std::get_if<pairing_state::Searching>(&pairing_.state());
            if (searching && searching->devices.isEmpty())
                pairing_.setState(pairing_state::SearchFailed {e.failure});
        } else if constexpr (std::is_same_v<E, PairingAccepted>) {
            // The old phone's data must go first, or the reset would wipe what the new phone's
            // acceptance sets.
            replaceDifferentPhone(e.status);
            presence_.pairingAccepted(e.status);
        } else if constexpr (std::is_same_v<E, PairingRestored>) {
            replaceDifferentPhone(e.status);
            presence_.pairingRestored(e.status);
        } else if constexpr (std::is_same_v<E, PairingVerification>) {
            // A key for another device, or one that comes after the pairing was cancelled, is
            // ignored. The pointer looks into the state about to be replaced, so the device is
            // copied into the new value and the pointer is not used after that.
            const auto* pairing = std::get_if<pairing_state::Pairing>(&pairing_.state());
            if (pairing && pairing->device.id == e.deviceId)
                pairing_.setState(pairing_state::Pairing {pairing->device, e.verificationKey});
        } else if constexpr (std::is_same_v<E, PhoneIdentityChanged>) {
            const auto& device = state_.connectedDevice.peek();
            if (device && device->id == e.deviceId)
                state_.phoneIdentityChange.set(e);
        } else if constexpr (std::is_same_v<E, PairingFailed>) {
            // A late failure must not turn a cancelled pairing, now Idle, into Failed.
            if (std::holds_alternative<pairing_state::Pairing>(pairing_.state()))
                pairing_.setState(pairing_state::Failed {e.failure});
        } else if constexpr (std::is_same_v<E, ReachabilityChanged>) {
            presence_.reachabilityChanged(e.reachable);
        } else if constexpr (std::is_same_v<E, AttachmentFetchFailed>) {
            conversations_.attachmentFetchFailed(e.uniqueIdentifier);
        } else if constexpr (std::is_same_v<E, PhotoFileReady>) {
            photos_.fileReady(e.photoId, e.localURL);
        } else if constexpr (std::is_same_v<E, PhotoFileFailed>) {
            photos_.fileFailed(e.photoId);
        } else if constexpr (std::is_same_v<E, ContactsUnanswered>) {
            // The asking mark is lowered even without a phone, so that it cannot stay up; the
            // unanswered mark is about a phone and needs one.
            state_.isAskingForContacts.set(false);
            if (connected)
                state_.contactsUnanswered.set(e.unanswered);
        } else if constexpr (std::is_same_v<E, Disconnected>) {
            resetDeviceState();
        } else if (!connected) {
            return; // phone data without a phone is dropped
        } else if constexpr (std::is_same_v<E, StatusUpdated>) {
            state_.connectedDevice.set(e.status);
            effects_.evaluateBatteryAlert(e.status);
        } else if constexpr (std::is_same_v<E, NotificationsUpdated>) {
            notifications_.notificationsUpdated(e.notifications);
        } else if constexpr (std::is_same_v<E, NotificationBanner>) {
            notifications_.banner(e.banner);
        } else if constexpr (std::is_same_v<E, MessagesUpdated>) {
            conversations_.messagesUpdated(e.threads);
            outbox_.flushIfReachable();
        } else if constexpr (std::is_same_v<E, ConversationUpdated>) {
            // An answer for a conversation that is no longer the open one is dropped, so it cannot
            // overwrite the one on screen.
            if (state_.openConversationThreadId.peek() == e.threadId)
                conversations_.conversationUpdated(e.threadId, e.messages);
        } else if constexpr (std::is_same_v<E, ClipboardUpdated>) {
            state_.clipboard.set(e.items);
            effects_.autoCopyClipboard(e.items);
        } else if constexpr (std::is_same_v<E, FilesUpdated>) {
            // Compares with the list still in the state, so it has to run before the new list is
            // set; after that, both would be the same.
            const QList<FileTransfer> fresh =
                FileTransfer::newlyReceived(state_.files.peek(), e.files, context_.clock.now(), 90s);
            state_.files.set(e.files);
            if (!fresh.isEmpty())
                state_.lastReceivedFileSignal.set(
                    ReceivedFileSignal {nextToken(state_.lastReceivedFileSignal.peek()), fresh.size()});
        } else if constexpr (std::is_same_v<E, ShareReceived>) {
            effects_.handleIncomingShare(e.share);
        } else if constexpr (std::is_same_v<E, PhotosUpdated>) {
            photos_.photosUpdated(e.library);
        } else if constexpr (std::is_same_v<E, PhotoThumbnailReady>) {
            photos_.thumbnailReady(e.photoId, e.thumbnailURL);
        } else if constexpr (std::is_same_v<E, ContactsUpdated>) {
            conversations_.contactsUpdated(e.directory);
        } else if constexpr (std::is_same_v<E, MediaUpdated>) {
            state_.media.set(e.media);
        } else if constexpr (std::is_same_v<E, CallsUpdated>) {
            calls_.callsUpdated(e.telephony);
        }
    }, event);
}

void ConnectionService::replaceDifferentPhone(const DeviceStatus& status)
{
    // Another phone's notifications, threads and queued texts are not this one's.
    const auto& current = state_.connectedDevice.peek();
    // The same phone paired or restored again keeps its data. For another one the pairing state is
    // kept, since it already describes the attempt with the new phone.
    if (current && current->id != status.id)
        resetDeviceState(true);
}

void ConnectionService::resetDeviceState()
{
    resetDeviceState(false);
}

void ConnectionService::resetDeviceState(bool keepPairingState)
{
    HubState& s = state_;
    // Goes up before anything is cleared, so code that reacts to a change below already reads the
    // new number.
    ++s.pairingGeneration;
    // State that belongs to one phone has to be cleared in this list, or the next phone would
    // start with it.
    s.connectedDevice.set(std::nullopt);
    s.isReachable.set(false);
    s.lastHeardAt.set(std::nullopt);
    s.reconnectingSince.set(std::nullopt);
    s.phoneIdentityChange.set(std::nullopt);
    s.notifications.set({});
    s.threads.set({});
    s.allThreads.set({});
    s.knownSenders.set(std::nullopt);
    s.clipboard.set({});
    s.files.set({});
    s.photos.set(PhotoLibrary {});
    s.requestedThumbnailIds.set({});
    s.pendingThumbnailQueue.set({});
    s.contacts.set(ContactDirectory {});
    s.contactsUnanswered.set(false);
    s.isAskingForContacts.set(false);
    s.resolvedContactCache.set({});
    s.media.set(MediaState {});
    // Also withdraws a ringing call's banner and ends a preview, which setting the telephony state
    // alone would not do.
    calls_.reset();
    s.seenFileIds.set({});
    s.lastReceivedFileSignal.set(std::nullopt);
    s.openConversationThreadId.set(std::nullopt);
    s.openConversation.set({});
    s.pendingMediaSends.set({});
    s.pendingTextSends.set({});
    s.justConfirmedText.set(std::nullopt);
    conversations_.reset();
    s.attachmentFetchState.set({});
    photos_.reset();
    s.photoImportProgress.set(std::nullopt);
    s.photoImportCancelled.set(false);
    s.photoImportMark.set(PhotoImportMark {});
    s.lastImportFolder.set(std::nullopt);
    s.lastPhotoImportSignal.set(std::nullopt);
    outbox_.reset();
    // A plain disconnect ends in Idle. A change of phone and requestPair skip this, because a
    // pairing is then under way.
    if (!keepPairingState)
        pairing_.setState(pairing_state::Idle {});
}

bool ConnectionService::hasQueuedMessage(const QString& threadId) const
{
    // The key is made from the thread id alone, so the lookup needs none of the queued text.
    return state_.pendingSends.get().contains(QueuedSend::key(queued_send::Message {threadId}));
}

bool ConnectionService::hasQueuedClipboard() const
{
    return state_.pendingSends.get().contains(QueuedSend::key(queued_send::Clipboard {}));
}

MenuBarPresentation::Label ConnectionService::menuBarLabel(MenuBarIconStyle style) const
{
    const bool paired = isConnected();
    const bool online = state_.isReachable.get();
    const auto& device = state_.connectedDevice.get();
    // Adds two counts of different things: 3 from the notifications and 2 from the threads give 5.
    const qint64 unread = PhoneNotification::unreadCount(visibleNotifications())
        + MessageThread::unreadThreadCount(state_.threads.get());
    // A call left in the state does not count as ringing while the phone is out of reach. A
    // preview sits in the same place and follows the same rule.
    const bool ringing = online && state_.telephony.get().currentCall.has_value();
    return MenuBarPresentation::label(paired, online, device ? std::optional(device->name) : std::nullopt, unread,
                                      ringing, style);
}

QCoro::Task<> ConnectionService::startDiscovery()
{
    // Set before the command goes out, since handleEvent takes a DiscoveryFailed only while
    // searching. It also starts with an empty device list, dropping results of an earlier search.
    pairing_.setState(pairing_state::Searching {});
    auto sending = phone_.command(device_command::StartDiscovery {});
    co_await sending;
}

QCoro::Task<> ConnectionService::requestPair(DiscoveredDevice device)
{
    // The transport gives the paired phone up as the request goes out, and
    // so does the hub: accepted or not, both then hold the same phone.
    if (state_.connectedDevice.peek())
        resetDeviceState(true);
    const PairingState& current = pairing_.state();
    // Pairing is entered before the request goes out, because handleEvent ignores verification
    // keys and failures in other states. The reset above keeps the pairing state, so this still
    // sees the one the user acted in.
    if (std::holds_alternative<pairing_state::Searching>(current) || std::holds_alternative<pairing_state::Confirming>(current))
        pairing_.setState(pairing_state::Pairing {device});
    auto sending = phone_.command(device_command::RequestPair {device});
    co_await sending;
}

QCoro::Task<> ConnectionService::cancelPairing()
{
    // Idle comes first, so a key or a failure still on its way from the abandoned attempt finds no
    // pairing and changes nothing.
    pairing_.setState(pairing_state::Idle {});
    auto sending = phone_.command(device_command::CancelPairing {});
    co_await sending;
}

QCoro::Task<> ConnectionService::requestContacts()
{
    if (!isConnected() || !state_.isReachable.peek())
        co_return;
    // Raised only after the checks: without a request, no answer would come to lower it again.
    state_.isAskingForContacts.set(true);
    auto sending = phone_.command(device_command::RefreshContacts {});
    co_await sending;
}

QCoro::Task<> ConnectionService::removeReceivedFile(FileTransfer file)
{
    // A row with no local file skips the disk and goes straight to the command. The coroutine
    // holds file by value, so its id is still there after the wait.
    if (file.localURL) {
        Settings* settings = &context_.settings;
        const AppFolders folders = context_.folders;
        const QUrl url = *file.localURL;
        // The job runs on the worker's thread with its own copies of the address and the folders.
        // The settings are captured as a pointer, so they must outlive the job.
        auto removing = worker_.run<bool>([=] { return ReceivedFilesDestination::removeFile(url, *settings, folders); });
        if (!co_await removing)
            co_return; // the file is still there, so its row stays
    }
    auto sending = phone_.command(device_command::RemoveFileRowLocally {file.id});
    co_await sending;
}

} // namespace nimbrel
