/*
 * Checks which commands the hub's operations put on the fake transport, and what they change in
 * the hub's state. The first test walks through pairing and then the operations of a paired phone,
 * and compares the whole list of sent commands at the end. The second takes cases where an
 * operation must stay silent and expects that list to be empty. Each operation is run to its end
 * with finish(), so state can be read right after it.
 */
#include "HubFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::HubFixture;
using nimbrel::testing::finish;
namespace command = device_command;

TEST(Commands, EachOperationSendsItsCommandAfterSettingWhatItSets)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    const DiscoveredDevice device {u"0123456789abcdef0123456789abcdef"_s, u"Pixel"_s, u"Google"_s};

    finish(hub.startDiscovery());
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Searching {}));
    finish(hub.requestPair(device));
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Pairing {device, {}}));
    finish(hub.cancelPairing());
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Idle {}));
    // Pairing was just cancelled, so the state stays idle, yet the command still goes out; that is
    // why RequestPair is expected twice below.
    finish(hub.requestPair(device));
    EXPECT_EQ(hub.pairing().state(), PairingState(pairing_state::Idle {})) << "only a search or a choice starts pairing";
    f.pair();
    finish(hub.openConversation(u"7"_s));
    EXPECT_EQ(f.state().openConversationThreadId.peek(), u"7"_s);
    // No thread id means no conversation is open, and this is sent to the phone as well.
    finish(hub.openConversation(std::nullopt));
    finish(hub.requestAttachment(u"7"_s, 2, u"att"_s, u"image/jpeg"_s));
    // The row has no local file, so nothing has to be deleted before it is removed.
    FileTransfer row;
    row.id = u"row"_s;
    finish(hub.removeReceivedFile(row));
    finish(hub.muteRinger());
    finish(hub.dismissCurrentCall());
    finish(hub.requestContacts());
    EXPECT_TRUE(f.state().isAskingForContacts.peek());

    const QList<DeviceCommand> expected {
        command::StartDiscovery {},
        command::RequestPair {device},
        command::CancelPairing {},
        command::RequestPair {device},
        command::OpenConversation {u"7"_s},
        command::OpenConversation {std::nullopt},
        command::RequestAttachment {u"7"_s, 2, u"att"_s, u"image/jpeg"_s},
        command::RemoveFileRowLocally {u"row"_s},
        command::MuteRinger {},
        command::DismissCurrentCall {},
        command::RefreshContacts {},
    };
    // Comparing whole lists catches a missing, extra or misplaced command alike. Pairing through
    // the fixture adds none of its own.
    EXPECT_EQ(f.transport.sentCommands, expected);
}

TEST(Commands, NothingIsSentForThePreviewCallAnAbsentPhoneOrAFileThatStays)
{
    HubFixture f;
    ConnectionService& hub = f.make();
    // Nothing is paired yet. The request must not leave the asking flag set, as no answer would
    // come to clear it.
    finish(hub.requestContacts());
    EXPECT_FALSE(f.state().isAskingForContacts.peek());
    f.pair();
    f.apply(device_event::ReachabilityChanged {false});
    finish(hub.requestContacts());

    // The phone is reachable again, so the silence that follows is due to the preview call and not
    // to an absent phone.
    f.apply(device_event::ReachabilityChanged {true});
    hub.previewIncomingCall();
    finish(hub.muteRinger());
    finish(hub.dismissCurrentCall());
    EXPECT_FALSE(f.state().isPreviewCall.peek()) << "dismissing ends the preview";

    // A file outside the received-files folder is never deleted, so its row stays.
    const QString outside = f.folder.file(u"elsewhere.txt"_s);
    // The file has to exist on disk, or the check that it survived would mean nothing.
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileTransfer row;
    row.id = u"row"_s;
    row.localURL = QUrl::fromLocalFile(outside);
    finish(hub.removeReceivedFile(row));
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());
}
