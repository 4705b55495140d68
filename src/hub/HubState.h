#pragma once

#include "base/Clock.h"
#include "base/Observation.h"
#include "base/OneShot.h"
#include "hub/HubSignals.h"
#include "hub/PhotoFetchError.h"
#include "hub/QueuedSend.h"
#include "hub/ResolvedContact.h"
#include "model/BatteryAlertMonitor.h"
#include "model/CallEvent.h"
#include "model/ClipboardItem.h"
#include "model/ContactDirectory.h"
#include "model/DesktopNotificationAuthorization.h"
#include "model/DeviceEvent.h"
#include "model/DeviceStatus.h"
#include "model/FileShareProgress.h"
#include "model/FileTransfer.h"
#include "model/KnownSenderLog.h"
#include "model/MediaState.h"
#include "model/Message.h"
#include "model/MessageThread.h"
#include "model/NotificationAppPolicy.h"
#include "model/OptimisticSend.h"
#include "model/PhoneNotification.h"
#include "model/PhotoFetchState.h"
#include "model/PhotoImportMark.h"
#include "model/PhotoImportProgress.h"
#include "model/PhotoLibrary.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <chrono>
#include <map>
#include <optional>

namespace nimbrel {

enum class AttachmentFetchState { downloading, failed };

// Everything the hub knows and shows. Views read the observable members;
// only the hub's operations write them. An equal whole value stores without
// a change notice; `modify` always notifies.
struct HubState {
    // The paired phone, reachable or not.
    Observable<std::optional<DeviceStatus>> connectedDevice;
    Observable<bool> isReachable {false};
    Observable<std::optional<QDateTime>> lastHeardAt;
    // When the current wait for the link began, on the clock that counts
    // through suspend (Clock::sinceBoot).
    Observable<std::optional<std::chrono::nanoseconds>> reconnectingSince;
    // The paired phone last answered somewhere with a certificate other than
    // its pin; cleared once it is reached again through the pin.
    Observable<std::optional<device_event::PhoneIdentityChanged>> phoneIdentityChange;

    Observable<QList<PhoneNotification>> notifications;
    // Keyed by notificationAppKey; labels are the names as last given.
    Observable<QHash<QString, NotificationAppPolicy>> notificationAppPolicies;
    Observable<QHash<QString, NotificationAlertMode>> notificationAppAlerts;
    Observable<QHash<QString, QString>> notificationAppLabels;

    Observable<QList<MessageThread>> threads;    // the known-sender filter over allThreads
    Observable<QList<MessageThread>> allThreads; // every thread the phone listed
    Observable<std::optional<KnownSenderLog>> knownSenders;
    // Written through `modify`: every rebuild notifies.
    Observable<QHash<QString, ResolvedContact>> resolvedContactCache;

    Observable<QList<ClipboardItem>> clipboard;
    Observable<std::optional<QString>> lastAutoCopiedClipboardId;
    Observable<std::optional<QString>> lastClipboardIdJudgedForAutoCopy;
    Observable<std::optional<QDateTime>> lastMacCopySentAt;

    Observable<QList<FileTransfer>> files;
    Observable<QSet<QString>> seenFileIds;
    Observable<std::optional<ReceivedFileSignal>> lastReceivedFileSignal;
    Observable<std::optional<FileShareProgress>> fileShareProgress;
    Observable<std::optional<ShareOutcomeSignal>> lastShareOutcomeSignal;

    Observable<PhotoLibrary> photos;
    Observable<QSet<QString>> requestedThumbnailIds;
    Observable<qint64> inFlightThumbnailCount {0};
    Observable<QList<PhotoItem>> pendingThumbnailQueue;
    Observable<QHash<QString, PhotoFetchState>> photoFileFetchState;

    Observable<PhotoImportMark> photoImportMark;
    Observable<std::optional<PhotoImportProgress>> photoImportProgress;
    Observable<bool> photoImportCancelled {false};
    Observable<std::optional<QString>> lastImportFolder;
    Observable<std::optional<PhotoImportSignal>> lastPhotoImportSignal;

    Observable<ContactDirectory> contacts;
    Observable<bool> contactsUnanswered {false};
    Observable<bool> isAskingForContacts {false};

    Observable<MediaState> media;
    Observable<TelephonyState> telephony;
    Observable<bool> isPreviewCall {false};

    Observable<std::optional<QString>> openConversationThreadId;
    Observable<QList<Message>> openConversation;
    Observable<QList<OptimisticSend>> pendingMediaSends;
    Observable<QList<TextOptimisticSend>> pendingTextSends;
    Observable<std::optional<TextSentConfirmation>> justConfirmedText;
    Observable<QHash<QString, AttachmentFetchState>> attachmentFetchState;

    Observable<BatteryAlertMonitor> batteryMonitor;
    Observable<bool> didRequestBannerPermission {false};
    Observable<DesktopNotificationAuthorization> notificationAuthorization {DesktopNotificationAuthorization::unavailable};

    // The offline queue by key, each key's entries in the order queued.
    Observable<QMap<QString, QList<QueuedSend>>> pendingSends;
    Observable<bool> isFlushing {false};

    // Machinery the views never read.
    std::map<QString, ClockTimerHandle> attachmentFetchTimeouts;
    std::map<QString, ClockTimerHandle> photoFileFetchTimeouts;
    QHash<QString, QList<OneShot<PhotoFileResult>>> photoFileWaiters; // in arrival order
    ClockTimerHandle previewCallClear;
    quint64 nextQueuedSerial = 1;
    quint64 flushGeneration = 0; // a reset bumps it, so a pass of before stops
    quint64 pairingGeneration = 0; // a reset or a new pairing bumps it, so late file loads are dropped

    bool isConnected() const { return connectedDevice.get().has_value(); }
};

} // namespace nimbrel
