#pragma once

#include "model/BannerRequest.h"
#include "model/CallEvent.h"
#include "model/ClipboardItem.h"
#include "model/ContactDirectory.h"
#include "model/DeviceStatus.h"
#include "model/FileTransfer.h"
#include "model/IncomingInlineShare.h"
#include "model/MediaState.h"
#include "model/Message.h"
#include "model/MessageThread.h"
#include "model/PairingState.h"
#include "model/PhoneNotification.h"
#include "model/PhotoLibrary.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <variant>

namespace nimbrel {

// What a transport reports, in order, on its one event stream.
namespace device_event {

#define NIMBREL_EQUALITY(Type) friend bool operator==(const Type&, const Type&) = default

// A phone announced itself; repeats for the same phone.
struct Discovered { DiscoveredDevice device; NIMBREL_EQUALITY(Discovered); };
struct DiscoveryFailed { DiscoveryFailure failure; NIMBREL_EQUALITY(DiscoveryFailed); };
// The pairing the user asked for succeeded: connected and reachable.
struct PairingAccepted { DeviceStatus status; NIMBREL_EQUALITY(PairingAccepted); };
// A remembered pairing became the current phone before any link is up.
struct PairingRestored { DeviceStatus status; NIMBREL_EQUALITY(PairingRestored); };
struct PairingFailed { PairingFailure failure; NIMBREL_EQUALITY(PairingFailed); };
// The control link came up (true) or was lost (false).
struct ReachabilityChanged { bool reachable = false; NIMBREL_EQUALITY(ReachabilityChanged); };
struct StatusUpdated { DeviceStatus status; NIMBREL_EQUALITY(StatusUpdated); };
// The complete current list of mirrored notifications.
struct NotificationsUpdated { QList<PhoneNotification> notifications; NIMBREL_EQUALITY(NotificationsUpdated); };
struct NotificationBanner { BannerRequest banner; NIMBREL_EQUALITY(NotificationBanner); };
// The complete conversation list.
struct MessagesUpdated { QList<MessageThread> threads; NIMBREL_EQUALITY(MessagesUpdated); };
// The messages of the open conversation.
struct ConversationUpdated { QString threadId; QList<Message> messages; NIMBREL_EQUALITY(ConversationUpdated); };
struct AttachmentFetchFailed { QString uniqueIdentifier; NIMBREL_EQUALITY(AttachmentFetchFailed); };
// The phone's clipboard history, newest first.
struct ClipboardUpdated { QList<ClipboardItem> items; NIMBREL_EQUALITY(ClipboardUpdated); };
struct FilesUpdated { QList<FileTransfer> files; NIMBREL_EQUALITY(FilesUpdated); };
struct ShareReceived { IncomingInlineShare share; NIMBREL_EQUALITY(ShareReceived); };
struct PhotosUpdated { PhotoLibrary library; NIMBREL_EQUALITY(PhotosUpdated); };
struct PhotoThumbnailReady { QString photoId; QUrl thumbnailURL; NIMBREL_EQUALITY(PhotoThumbnailReady); };
struct PhotoFileReady { QString photoId; QUrl localURL; NIMBREL_EQUALITY(PhotoFileReady); };
struct PhotoFileFailed { QString photoId; NIMBREL_EQUALITY(PhotoFileFailed); };
struct ContactsUpdated { ContactDirectory directory; NIMBREL_EQUALITY(ContactsUpdated); };
// True: the latest contacts request went unanswered; false: an answer came after that.
struct ContactsUnanswered { bool unanswered = false; NIMBREL_EQUALITY(ContactsUnanswered); };
struct MediaUpdated { MediaState media; NIMBREL_EQUALITY(MediaUpdated); };
struct CallsUpdated { TelephonyState telephony; NIMBREL_EQUALITY(CallsUpdated); };
// The phone ended the pairing; its pin and the remembered pairing are gone.
struct Disconnected { NIMBREL_EQUALITY(Disconnected); };
// The pair request is out and the phone asks its user to accept: the key that
// both screens show, for the user to compare.
struct PairingVerification {
    QString deviceId;
    QString verificationKey;
    NIMBREL_EQUALITY(PairingVerification);
};
// The paired phone answered at an address with a certificate other than its
// pin. The pairing stays and other addresses are tried: the phone may have
// been reinstalled (then pair it again), or someone else answers there.
struct PhoneIdentityChanged {
    QString deviceId;
    QString address;
    NIMBREL_EQUALITY(PhoneIdentityChanged);
};

#undef NIMBREL_EQUALITY

} // namespace device_event

using DeviceEvent = std::variant<
    device_event::Discovered, device_event::DiscoveryFailed, device_event::PairingAccepted,
    device_event::PairingRestored, device_event::PairingFailed, device_event::ReachabilityChanged,
    device_event::StatusUpdated, device_event::NotificationsUpdated, device_event::NotificationBanner,
    device_event::MessagesUpdated, device_event::ConversationUpdated, device_event::AttachmentFetchFailed,
    device_event::ClipboardUpdated, device_event::FilesUpdated, device_event::ShareReceived,
    device_event::PhotosUpdated, device_event::PhotoThumbnailReady, device_event::PhotoFileReady,
    device_event::PhotoFileFailed, device_event::ContactsUpdated, device_event::ContactsUnanswered,
    device_event::MediaUpdated, device_event::CallsUpdated, device_event::Disconnected,
    device_event::PairingVerification, device_event::PhoneIdentityChanged>;

} // namespace nimbrel
