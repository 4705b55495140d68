#pragma once

#include "base/Settings.h"
#include "base/Worker.h"
#include "hub/Calls.h"
#include "hub/Conversations.h"
#include "hub/DeviceFiles.h"
#include "hub/EventSideEffects.h"
#include "hub/HubContext.h"
#include "hub/HubState.h"
#include "hub/LinkPresence.h"
#include "hub/Outbox.h"
#include "hub/PhoneCalls.h"
#include "hub/PhoneNotifications.h"
#include "hub/PhotoFetches.h"
#include "hub/PhotoImport.h"
#include "hub/Sharing.h"
#include "model/MenuBarPresentation.h"
#include "model/PairingModel.h"
#include "platform/DesktopClipboard.h"
#include "transport/SystemLifecycleObserving.h"

#include <QObject>

namespace nimbrel {

class DesktopNotifier;

// The one model the views read and call: the paired phone as the transport's
// events describe it, and every action on it. It lives on the main thread and
// never waits there; what it does is done by its parts.
class ConnectionService : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        DeviceTransport& transport;
        Clock& clock;
        Settings& settings;
        AppFolders folders;
        std::optional<QString> knownSenderDirectory; // none: the logs are not stored
        SystemLifecycleObserving* lifecycle = nullptr;
        DesktopNotifier* notifier = nullptr;
        DesktopClipboard* clipboard = nullptr;
        UrlOpener* urlOpener = nullptr;
        bool isDemoTransport = false;
        DemoFolder* demoPhotos = nullptr;
    };

    explicit ConnectionService(Collaborators collaborators, QObject* parent = nullptr);
    ~ConnectionService() override;
    // For the program's end, while everything that awaits the hub is still
    // here: the transport answers what it was asked, and what waits on those
    // answers and on the disk runs out. Destruction does it too, for a hub on its own.
    void shutDown();

    const HubState& state() const { return state_; }
    PairingModel& pairing() { return pairing_; }
    bool isConnected() const { return state_.isConnected(); }
    bool isDemoTransport() const { return context_.isDemoTransport; }
    // The live transport, for the few commands a view sends itself (media keys, ring, refresh).
    PhoneCalls& phone() { return phone_; }
    // The desktop banners and the time the hub was handed, for views that report or wait themselves.
    DesktopNotifier* notifier() const { return context_.notifier; }
    Clock& clock() const { return context_.clock; }
    // The program's own folders; scratch work goes under the cache.
    const AppFolders& folders() const { return context_.folders; }

    // Starts the event loop, the start-up commands, the banner permission
    // reports and the lifecycle signals; only the first call does anything.
    void activate();
    // Applies one event of the transport; the event loop's only step.
    void handleEvent(const DeviceEvent& event);
    // Empties everything known about the phone; the settings stay.
    void resetDeviceState();

    // Derived values.
    LinkState linkState() const { return presence_.linkState(); }
    QList<PhoneNotification> visibleNotifications() const { return notifications_.visibleNotifications(); }
    ResolvedContact resolvedContact(const MessageThread& thread) const { return conversations_.resolvedContact(thread); }
    bool hasQueuedMessage(const QString& threadId) const;
    bool hasQueuedClipboard() const;
    MenuBarPresentation::Label menuBarLabel(MenuBarIconStyle style) const;

    // Pairing and the phone.
    QCoro::Task<> startDiscovery();
    QCoro::Task<> requestPair(DiscoveredDevice device);
    QCoro::Task<> cancelPairing();
    QCoro::Task<> requestContacts();
    QCoro::Task<> removeReceivedFile(FileTransfer file);
    void markFilesSeen(const QSet<QString>& ids) { state_.seenFileIds.set(ids); }

    // Conversations and texts.
    QCoro::Task<> openConversation(std::optional<QString> threadId) { return conversations_.openConversation(threadId); }
    QCoro::Task<> requestAttachment(QString threadId, qint64 part, QString uniqueIdentifier, std::optional<QString> mime)
    {
        return conversations_.requestAttachment(threadId, part, uniqueIdentifier, mime);
    }
    QCoro::Task<SendOutcome> sendReply(QString threadId, QString body, QList<OutgoingAttachment> attachments,
                                       std::optional<QByteArray> previewJPEG = std::nullopt)
    {
        return outbox_.sendReply(threadId, body, attachments, previewJPEG);
    }
    QCoro::Task<> retryFailedText(QString id) { return outbox_.retryFailedText(id); }
    QCoro::Task<SendOutcome> startNewConversation(QString address, QString body)
    {
        return outbox_.startNewConversation(address, body);
    }

    // Notifications.
    QCoro::Task<bool> replyToNotification(QString id, QString text) { return notifications_.reply(id, text); }
    NotificationAppPolicy notificationPolicy(const QString& appName) const { return notifications_.policy(appName); }
    void setNotificationPolicy(NotificationAppPolicy policy, const QString& appName) { notifications_.setPolicy(policy, appName); }
    void setNotificationAlert(NotificationAlertMode alert, const QString& appName) { notifications_.setAlert(alert, appName); }
    QList<PhoneNotifications::KnownApp> knownNotificationApps() const { return notifications_.knownApps(); }
    DesktopNotificationAuthorization requestNotificationPermission() { return notifications_.requestPermission(); }
    DesktopNotificationAuthorization refreshNotificationAuthorization() { return notifications_.refreshPermission(); }

    // Calls.
    QCoro::Task<> muteRinger() { return calls_.muteRinger(); }
    QCoro::Task<> dismissCurrentCall() { return calls_.dismissCurrentCall(); }
    void previewIncomingCall() { calls_.previewIncomingCall(); }
    void endPreviewCall() { calls_.endPreviewCall(); }

    // Photos.
    QCoro::Task<> requestThumbnail(PhotoItem item) { return photos_.requestThumbnail(item); }
    QCoro::Task<> fetchPhotoFile(PhotoItem item) { return photos_.fetchPhotoFile(item); }
    QCoro::Task<PhotoFileResult> materializePhotoFile(PhotoItem item) { return photos_.materializePhotoFile(item); }
    QCoro::Task<> importNewPhotos() { return import_.importNewPhotos(); }
    void cancelPhotoImport() { import_.cancel(); }
    // A demo photo as a JPEG file, made on the worker; none outside the demo.
    QCoro::Task<std::optional<QUrl>> demoPhotoFile(QString assetName, QString photoId)
    {
        return import_.demoPhotoFile(assetName, photoId);
    }

    // Sharing.
    QCoro::Task<std::optional<bool>> sendToPhone(QString text) { return sharing_.sendToPhone(text); }
    QCoro::Task<bool> copyToPhoneClipboard(QString text) { return sharing_.copyToPhoneClipboard(text); }
    QCoro::Task<std::optional<bool>> sendText(QString text, QString address) { return sharing_.sendText(text, address); }
    QCoro::Task<SendOutcome> shareText(QString text) { return sharing_.shareText(text); }
    QCoro::Task<> sendDesktopClipboard(ClipboardContent content) { return sharing_.sendDesktopClipboard(content); }
    QCoro::Task<> sendFiles(QList<QUrl> urls) { return sharing_.sendFiles(urls); }
    void clearLastAutoCopiedClipboardId() { state_.lastAutoCopiedClipboardId.set(std::nullopt); }
    // Puts text on the desktop's clipboard as the app's own write, which is
    // never sent on to the phone; false for an empty text, a refused write or
    // no clipboard.
    bool writeStringToPasteboard(const QString& text) const
    {
        return context_.clipboard && context_.clipboard->writeText(text);
    }

private:
    QCoro::Task<> runStartupSequence(QHash<QString, NotificationAppPolicy> policies,
                                     QHash<QString, NotificationAlertMode> alerts);
    void resetDeviceState(bool keepPairingState);
    void replaceDifferentPhone(const DeviceStatus& status);

    HubState state_;
    PairingModel pairing_;
    PhoneCalls phone_;
    SystemLifecycleObserving* lifecycle_;
    Worker worker_;
    HubContext context_;
    DeviceFiles files_;
    LinkPresence presence_;
    Conversations conversations_;
    PhoneNotifications notifications_;
    Outbox outbox_;
    PhotoFetches photos_;
    PhotoImport import_;
    Sharing sharing_;
    Calls calls_;
    EventSideEffects effects_;
    bool isActivated_ = false;
};

} // namespace nimbrel
