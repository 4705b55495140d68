#include "network/KDEConnectTransport.h"

#include "base/Overloaded.h"

namespace nimbrel {

namespace command = device_command;

namespace {

// What a handler that does not wait answers.
QCoro::Task<> done()
{
    co_return;
}

} // namespace

QCoro::Task<> KDEConnectTransport::send(DeviceCommand command)
{
    const TaskScope::Hold running = session_.tasks.hold();
    TransportModules& m = modules_;
    QCoro::Task<> waiting = std::visit(
        Overloaded {
            [&](command::RequestPair& c) { return m.pairing.pair(c.device.id); },
            [&](command::OpenConversation& c){
                m.conversations.openConversation(c.threadId);
                return done();
            },
            [&](command::DismissNotification& c) { return m.notifications.dismissNotification(c.id); },
            [&](command::TriggerNotificationAction& c) {
                return m.notifications.triggerNotificationAction(c.id, c.action);
            },
            [&](command::HideNotificationLocally& c){
                m.notifications.hideNotificationLocally(c.id);
                return done();
            },
            [&](command::SetNotificationPolicies& c){
                m.notifications.setNotificationPolicies(c.policies);
                return done();
            },
            [&](command::SetNotificationAlerts& c){
                m.notifications.setNotificationAlerts(c.alerts);
                return done();
            },
            [&](command::DismissMissedCall& c){
                m.edits.dismissMissedCall(c.id);
                return done();
            },
            [&](command::RemoveFileRowLocally& c){
                m.edits.removeFileRow(c.id);
                return done();
            },
            [&](command::HideThreadLocally& c){
                m.edits.hideThread(c.id);
                return done();
            },
            [&](command::UnhideThreadLocally& c){
                m.edits.applyThreadEdit(c.id, &DeviceFeatureState::unhideThread);
                return done();
            },
            [&](command::HideThreadsLocally& c){
                m.edits.hideThreads(c.ids);
                return done();
            },
            [&](command::UnhideThreadsLocally& c){
                m.edits.unhideThreads(c.ids);
                return done();
            },
            [&](command::MarkThreadReadLocally& c){
                m.edits.applyThreadEdit(c.id, &DeviceFeatureState::markThreadRead);
                return done();
            },
            [&](command::MarkThreadUnreadLocally& c){
                m.edits.applyThreadEdit(c.id, &DeviceFeatureState::markThreadUnread);
                return done();
            },
            [&](command::SetLinkExpectation& c){
                if (c.reachable)
                    m.supervisor.markLinkExpected();
                else
                    m.supervisor.markLinkUnexpected();
                return done();
            },
            [&](command::StartDiscovery&){
                session_.finder.start();
                return done();
            },
            [&](command::StopDiscovery&){
                session_.finder.stopBroadcasting();
                return done();
            },
            [&](command::CancelPairing&){
                m.pairing.cancelPairing();
                return done();
            },
            [&](command::Disconnect&) { return m.memory.forgetPairedDevice(); },
            [&](command::RingPhone&) { return ringPhone(); },
            [&](command::RefreshConversations&){
                m.conversations.refreshConversations();
                return done();
            },
            [&](command::RefreshNotifications&){
                m.notifications.refreshNotifications();
                return done();
            },
            [&](command::MuteRinger&) { return muteRinger(); },
            [&](command::MediaControl& c) { return m.media.sendMediaControl(c.player, c.action); },
            [&](command::RefreshMedia&) { return m.media.refreshMedia(); },
            [&](command::RefreshContacts&){
                m.contacts.refreshContacts();
                return done();
            },
            [&](command::RequestAttachment& c) {
                return m.attachments.requestAttachment(c.threadId, c.partId, c.uniqueIdentifier, c.mime);
            },
            [&](command::ClearCallHistory&){
                m.edits.clearCallHistory();
                return done();
            },
            [&](command::DismissCurrentCall&){
                m.edits.dismissCurrentCall();
                return done();
            },
            [&](command::ClearFileRowsLocally&){
                m.edits.clearFileRows();
                return done();
            },
            [&](command::UnhideAllThreadsLocally&){
                m.edits.applyStateEdit(&DeviceFeatureState::unhideAllThreads);
                return done();
            },
            [&](command::ClearReadOverridesLocally&){
                m.edits.applyStateEdit(&DeviceFeatureState::clearReadOverrides);
                return done();
            },
            [&](command::ReconnectNow&){
                if (session_.pairedDeviceId)
                    m.supervisor.markLinkExpected();
                session_.finder.start();
                return done();
            },
            [&](command::RestorePairing&){
                m.memory.restorePairing();
                return done();
            },
            [&](command::RefreshPhotos&) { return m.photos.requestPhotoBrowse(); },
            [&](command::FetchRemoteThumbnail& c) { return m.photos.fetchRemoteThumbnail(c.photoId); },
            [&](command::FetchRemoteFile& c) { return m.photos.fetchRemoteFile(c.photoId); },
        },
        command);
    co_await waiting;
}

} // namespace nimbrel
