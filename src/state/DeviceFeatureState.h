#pragma once

#include "model/BannerRequest.h"
#include "model/CallEvent.h"
#include "model/ClipboardItem.h"
#include "model/Contact.h"
#include "model/ContactDirectory.h"
#include "model/DeviceStatus.h"
#include "model/FileTransfer.h"
#include "model/MediaState.h"
#include "model/Message.h"
#include "model/MessageOverrideStore.h"
#include "model/MessageThread.h"
#include "model/NotificationAppPolicy.h"
#include "model/PhoneNotification.h"
#include "protocol/BatteryBody.h"
#include "protocol/ConnectivityReportBody.h"
#include "protocol/DecodedFrame.h"
#include "protocol/MprisUpdateBody.h"
#include "protocol/NotificationBody.h"
#include "protocol/SMSMessagesBody.h"
#include "protocol/TelephonyBody.h"
#include "state/DeviceFeatureUpdate.h"
#include "state/MprisOutcome.h"
#include "state/NotifiedTexts.h"
#include "state/ThreadMessages.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace nimbrel {

// Everything known about the one paired phone. A plain value, owned and
// changed only by the transport's thread; what it answers are whole lists,
// which cross to the main thread implicitly shared.
//
// Every operation that answers an optional list or state answers nothing when
// nothing changed, and the transport then sends no event.
struct DeviceFeatureState {
    using Update = DeviceFeatureUpdate;
    using Notifications = QList<PhoneNotification>;
    using Threads = QList<MessageThread>;

    static constexpr qsizetype notificationCapacity = 100;
    static constexpr qsizetype iconCapacity = 256;
    static constexpr qsizetype clipboardCapacity = 100;
    static constexpr qsizetype missedCallCapacity = 100;
    static constexpr qsizetype threadCapacity = 200;

    QString deviceId;
    QString deviceName;

    // Status.
    std::optional<BatteryBody> battery;
    qint64 signalBars = 0; // 0 to 4
    QString networkType;
    bool connectivityReported = false;
    std::optional<DeviceStatus> lastStatus;

    // The mirrored notification shade.
    QHash<QString, PhoneNotification> notificationsById;
    qint64 reconcileEpoch = 0;
    QHash<QString, qint64> notificationEpochById; // the shade reconcile in which the phone last sent each id
    QHash<QString, QUrl> notificationIconsByHash;
    QStringList notificationIconOrder;            // oldest store first
    QSet<QString> suppressedNotificationIds;      // dismissed or hidden here, until the phone cancels them
    QHash<QString, NotificationAppPolicy> notificationPolicies; // by notificationAppKey
    QHash<QString, NotificationAlertMode> notificationAlerts;   // by notificationAppKey
    bool isReconcilingShade = false;
    bool isReconcilingMessages = false;
    // When the live link came up (ms since the epoch): a message dated later
    // is news, in whatever answer it comes and whether or not its thread is new.
    std::optional<qint64> linkUpAt;
    // The banner the last frame decided on; the transport takes it after each frame.
    std::optional<BannerRequest> pendingBanner;
    NotifiedTexts notifiedTexts;

    QList<ClipboardItem> clipboardItems; // newest first
    QList<FileTransfer> receivedFiles;

    // Texts.
    QHash<qint64, ThreadMessages> messagesByThread;
    QHash<QString, QUrl> fetchedAttachments; // downloaded MMS parts by unique identifier
    std::optional<Threads> lastThreads;
    qint64 messageReconcileEpoch = 0;
    QHash<qint64, qint64> threadEpochById; // the conversations reconcile that last listed each thread
    MessageOverrideStore::Marks threadOverrides;

    QHash<QString, Contact> contactsByUid;
    QHash<QString, qint64> contactTimestamps; // the phone's latest listed stamps

    MediaState media;
    std::optional<MediaState> lastMedia;

    TelephonyState telephony;
    std::optional<CallEvent> lastRang; // the ringing call last cancelled, to enrich its missed-call report
    qint64 callSeq = 0;

    DeviceFeatureState(QString deviceId, QString deviceName);

    friend bool operator==(const DeviceFeatureState&, const DeviceFeatureState&) = default;

    // Folds one packet in; `now` is when it is handled.
    std::optional<Update> apply(DecodedFrame frame, const QDateTime& now);
    // The status as known now; statusUpdate answers it only when it changed.
    DeviceStatus currentStatus() const;
    std::optional<Update> statusUpdate();
    void applyConnectivity(const QHash<QString, SignalStrength>& signalStrengths);

    // Notifications. Lists come newest first, equal dates by id descending.
    std::optional<Notifications> applyNotification(const NotificationBody& body, const QDateTime& now);
    std::optional<Notifications> applyNotificationPolicies(const QHash<QString, NotificationAppPolicy>& policies);
    // Drops what the phone did not send again during the refresh numbered `epoch`.
    std::optional<Notifications> finishShadeReconcile(qint64 epoch);
    std::optional<Notifications> suppressNotification(const QString& id);
    std::optional<Notifications> pruneMediaPlayerNotifications();
    Notifications notificationList() const;
    bool isDuplicateBanner(const BannerRequest& banner, const QDateTime& now) const;
    static PhoneNotification makeNotification(const NotificationBody& body, const QDateTime& fallbackDate,
                                              bool hideContent);

    // Notification icons, a cache of the latest stored hashes.
    struct IconAttachment {
        std::optional<Notifications> notifications;
        std::optional<QUrl> evictedFile; // for the caller to delete
        friend bool operator==(const IconAttachment&, const IconAttachment&) = default;
    };
    bool isNotificationIconMissing(const QString& hash) const;
    IconAttachment attachNotificationIcon(const QString& hash, const QUrl& file);

    // Clipboard history, newest first.
    std::optional<QList<ClipboardItem>> applyClipboard(const QString& content, std::optional<qint64> timestamp,
                                                       bool isConnect, const QDateTime& now);

    // Calls. May set a banner.
    std::optional<TelephonyState> applyTelephony(const TelephonyBody& body, const QDateTime& now);

    // Texts: list replies (answers to a request) and pushes. Pushes may set a banner.
    std::optional<Threads> applyMessageList(QList<SMSMessage> messages, std::optional<qint64> version);
    std::optional<Threads> applyMessages(QList<SMSMessage> messages, std::optional<qint64> version);
    std::optional<BannerRequest> messageBanner(const SMSMessage& message) const;
    static bool isPlaceholder(const SMSMessage& message);
    void capThreads();

    // The conversation list, newest first, equal dates by id descending.
    Threads rebuildThreads() const;
    std::optional<MessageThread> threadSummary(qint64 threadId, const ThreadMessages& messages) const;
    static MessageThread makeThread(const SMSMessage& newest, qint64 threadId, bool isUnread);
    // Drops the threads that the conversations refresh numbered `epoch` did not list.
    std::optional<Threads> finishMessagesReconcile(qint64 epoch);

    // Local marks, kept on this computer only. Each answers the rebuilt list
    // whenever its precondition holds, also when the mark was already set.
    struct HiddenThreads {
        Threads threads;
        QList<qint64> hiddenIds;
        friend bool operator==(const HiddenThreads&, const HiddenThreads&) = default;
    };
    std::optional<Threads> hideThread(qint64 threadId);
    std::optional<HiddenThreads> hideThreads(const QList<qint64>& threadIds);
    std::optional<Threads> unhideThread(qint64 threadId);
    std::optional<Threads> unhideThreads(const QList<qint64>& threadIds);
    std::optional<Threads> unhideAllThreads();
    std::optional<Threads> markThreadRead(qint64 threadId);
    std::optional<Threads> markThreadUnread(qint64 threadId);
    std::optional<Threads> clearReadOverrides();

    // One thread's bubbles, oldest first; empty for an unknown thread.
    QList<Message> conversation(qint64 threadId) const;
    static Message makeMessage(const SMSMessage& message, const QHash<QString, QUrl>& fetchedAttachments);
    // Who an answer in the thread goes to, from the latest message that names anyone.
    struct ReplyRecipients {
        QStringList addresses;
        std::optional<qint64> subId;
        friend bool operator==(const ReplyRecipients&, const ReplyRecipients&) = default;
    };
    std::optional<ReplyRecipients> replyRecipients(qint64 threadId) const;

    // Contacts. A reader turns one vCard into a contact's name, numbers and picture.
    struct ContactListDiff {
        QStringList toFetch; // new or re-stamped uids, in the phone's order
        bool removedAny = false;
        friend bool operator==(const ContactListDiff&, const ContactListDiff&) = default;
    };
    void loadContacts(const QList<Contact>& contacts);
    ContactListDiff diffContactTimestamps(const QList<ContactUIDTimestamp>& entries);
    std::optional<ContactDirectory> applyVCards(const QStringList& uids, const QHash<QString, QString>& cards);
    ContactDirectory contactDirectory() const;

    MprisOutcome applyMpris(const MprisUpdateBody& body, const QDateTime& now);

    // Dismissals on this computer only.
    std::optional<TelephonyState> dismissCurrentCall();
    std::optional<TelephonyState> dismissMissedCall(const QString& id);
    std::optional<QList<FileTransfer>> removeReceivedFile(const QString& id);

private:
    NotificationAppPolicy policyForApp(const std::optional<QString>& appName) const;
    NotificationAlertMode alertModeForApp(const std::optional<QString>& appName) const;
    bool isMediaPlayerApp(const std::optional<QString>& appName) const;
    bool removeNotification(const QString& id);
    // Drops the notifications that `drop` picks, with their epochs; answers whether any went.
    template <typename Drop>
    bool dropNotificationsWhere(Drop drop);
    std::optional<Notifications> listWhenChanged(bool changed) const;
    void capNotifications();
    bool storeNotificationIcon(const QString& hash, const QUrl& file, std::optional<QUrl>& evicted);

    std::optional<Threads> mergeMessages(QList<SMSMessage> messages, bool isListReply);
    Threads keepRebuiltThreads(); // rebuilt and kept as lastThreads
    std::optional<QString> newestKey(qint64 threadId) const;
    // Sets one mark of the thread's override (made when missing) to its newest key; false without messages.
    bool markNewest(qint64 threadId, void (MessageOverrideStore::Override::*mark)(const QString&));

    QList<Contact> contactsInUidOrder() const;
    QString callerDisplayName(const CallEvent& call) const;
};

} // namespace nimbrel
