#pragma once

#include "model/MediaAction.h"
#include "model/NotificationAppPolicy.h"
#include "model/PairingState.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace nimbrel {

// A request from the app to a transport.
namespace device_command {

#define NIMBREL_EQUALITY(Type) friend bool operator==(const Type&, const Type&) = default

// Start pairing with this phone; answered by pairingAccepted or pairingFailed.
struct RequestPair { DiscoveredDevice device; NIMBREL_EQUALITY(RequestPair); };
// Remember the open conversation (none when absent) and report its messages.
struct OpenConversation { std::optional<QString> threadId; NIMBREL_EQUALITY(OpenConversation); };
struct DismissNotification { QString id; NIMBREL_EQUALITY(DismissNotification); };
// Press the action button titled `action` of that notification on the phone.
struct TriggerNotificationAction { QString id; QString action; NIMBREL_EQUALITY(TriggerNotificationAction); };
// Hide on this computer only (for notifications the phone will not dismiss).
struct HideNotificationLocally { QString id; NIMBREL_EQUALITY(HideNotificationLocally); };
// Replace the whole per-app table; keys are app names trimmed and lower-cased.
struct SetNotificationPolicies { QHash<QString, NotificationAppPolicy> policies; NIMBREL_EQUALITY(SetNotificationPolicies); };
struct SetNotificationAlerts { QHash<QString, NotificationAlertMode> alerts; NIMBREL_EQUALITY(SetNotificationAlerts); };
struct MediaControl { QString player; MediaAction action; NIMBREL_EQUALITY(MediaControl); };
struct FetchRemoteThumbnail { QString photoId; NIMBREL_EQUALITY(FetchRemoteThumbnail); };
struct FetchRemoteFile { QString photoId; NIMBREL_EQUALITY(FetchRemoteFile); };
// Download one MMS attachment; a failure comes back with the same uniqueIdentifier.
struct RequestAttachment {
    QString threadId;
    qint64 partId = 0;
    QString uniqueIdentifier;
    std::optional<QString> mime;
    NIMBREL_EQUALITY(RequestAttachment);
};
struct DismissMissedCall { QString id; NIMBREL_EQUALITY(DismissMissedCall); };
struct RemoveFileRowLocally { QString id; NIMBREL_EQUALITY(RemoveFileRowLocally); };
struct HideThreadLocally { QString id; NIMBREL_EQUALITY(HideThreadLocally); };
struct UnhideThreadLocally { QString id; NIMBREL_EQUALITY(UnhideThreadLocally); };
struct HideThreadsLocally { QList<QString> ids; NIMBREL_EQUALITY(HideThreadsLocally); };
struct UnhideThreadsLocally { QList<QString> ids; NIMBREL_EQUALITY(UnhideThreadsLocally); };
struct MarkThreadReadLocally { QString id; NIMBREL_EQUALITY(MarkThreadReadLocally); };
struct MarkThreadUnreadLocally { QString id; NIMBREL_EQUALITY(MarkThreadUnreadLocally); };
// False before sleep or when the network goes; true after wake or when it returns.
struct SetLinkExpectation { bool reachable = false; NIMBREL_EQUALITY(SetLinkExpectation); };

struct StartDiscovery { NIMBREL_EQUALITY(StartDiscovery); };
struct StopDiscovery { NIMBREL_EQUALITY(StopDiscovery); };
struct CancelPairing { NIMBREL_EQUALITY(CancelPairing); };
// End the pairing with the current phone and forget it.
struct Disconnect { NIMBREL_EQUALITY(Disconnect); };
struct RingPhone { NIMBREL_EQUALITY(RingPhone); };
struct RefreshMedia { NIMBREL_EQUALITY(RefreshMedia); };
struct RefreshConversations { NIMBREL_EQUALITY(RefreshConversations); };
struct RefreshContacts { NIMBREL_EQUALITY(RefreshContacts); };
// Ignored when the previous such request started less than 3 s ago.
struct RefreshNotifications { NIMBREL_EQUALITY(RefreshNotifications); };
struct RefreshPhotos { NIMBREL_EQUALITY(RefreshPhotos); };
struct MuteRinger { NIMBREL_EQUALITY(MuteRinger); };
struct ClearCallHistory { NIMBREL_EQUALITY(ClearCallHistory); };
struct DismissCurrentCall { NIMBREL_EQUALITY(DismissCurrentCall); };
struct ClearFileRowsLocally { NIMBREL_EQUALITY(ClearFileRowsLocally); };
struct UnhideAllThreadsLocally { NIMBREL_EQUALITY(UnhideAllThreadsLocally); };
struct ClearReadOverridesLocally { NIMBREL_EQUALITY(ClearReadOverridesLocally); };
// Expect the paired phone again, then discover it so that it is dialled.
struct ReconnectNow { NIMBREL_EQUALITY(ReconnectNow); };
// Load the remembered pairing and report it as pairingRestored.
struct RestorePairing { NIMBREL_EQUALITY(RestorePairing); };

#undef NIMBREL_EQUALITY

} // namespace device_command

using DeviceCommand = std::variant<
    device_command::RequestPair, device_command::OpenConversation, device_command::DismissNotification,
    device_command::TriggerNotificationAction, device_command::HideNotificationLocally,
    device_command::SetNotificationPolicies, device_command::SetNotificationAlerts, device_command::MediaControl,
    device_command::FetchRemoteThumbnail, device_command::FetchRemoteFile, device_command::RequestAttachment,
    device_command::DismissMissedCall, device_command::RemoveFileRowLocally, device_command::HideThreadLocally,
    device_command::UnhideThreadLocally, device_command::HideThreadsLocally, device_command::UnhideThreadsLocally,
    device_command::MarkThreadReadLocally, device_command::MarkThreadUnreadLocally,
    device_command::SetLinkExpectation,
    device_command::StartDiscovery, device_command::StopDiscovery, device_command::CancelPairing,
    device_command::Disconnect, device_command::RingPhone, device_command::RefreshMedia,
    device_command::RefreshConversations, device_command::RefreshContacts, device_command::RefreshNotifications,
    device_command::RefreshPhotos, device_command::MuteRinger, device_command::ClearCallHistory,
    device_command::DismissCurrentCall, device_command::ClearFileRowsLocally,
    device_command::UnhideAllThreadsLocally, device_command::ClearReadOverridesLocally,
    device_command::ReconnectNow, device_command::RestorePairing>;

} // namespace nimbrel
