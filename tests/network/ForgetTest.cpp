/*
 * Checks that Disconnect erases what is stored about a phone, with a live link and without one,
 * and that a transport destroyed in the middle of its work closes its link. The stores are filled
 * first, by pairing or by hand, and then read back through fresh store objects on the same
 * settings and folder.
 */
#include "TransportFixture.h"

#include "state/ContactDirectoryFile.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

class Forget : public TransportFixture {
protected:
    std::optional<QString> contactsFolder() const
    {
        return ContactDirectoryFile::directory(folder.file(QStringLiteral("data")));
    }
    void storeContacts()
    {
        ContactDirectoryFile::save({Contact {QStringLiteral("u1"), 1, QStringLiteral("Ann"), {QStringLiteral("123")}, {}}},
                                   phone.deviceId(), contactsFolder());
    }
    // Three places must be empty: the pinned certificate, the paired device and the contacts file.
    void expectForgotten()
    {
        EXPECT_FALSE(CertificatePinStore(settings).pinnedCertificate(phone.deviceId()));
        EXPECT_FALSE(PairedDeviceStore(settings).storedDevice());
        EXPECT_TRUE(ContactDirectoryFile::load(phone.deviceId(), contactsFolder()).isEmpty());
    }
};

} // namespace

TEST_F(Forget, DisconnectTellsThePhoneThenErasesIt)
{
    // Stored before pairing, because the pairing loads the file and reports it.
    storeContacts();
    std::optional<StandInPhone::Answered> link = pairAccepted();
    ASSERT_TRUE(link);
    ASSERT_EQ(eventsOf<de::ContactsUpdated>().size(), 1); // loaded with the pairing
    // Cleared so that the check for no events further down covers only what follows from
    // Disconnect.
    events.clear();
    Background<std::optional<QJsonObject>> side(
        [&] { return readUntil(*link->connection, QStringLiteral("kdeconnect.pair")); });
    run(device_command::Disconnect {});
    const std::optional<std::optional<QJsonObject>> notice = side.wait();
    // The outer optional tells whether the background read finished, the inner one whether it
    // found a pair packet.
    ASSERT_TRUE(notice && *notice);
    EXPECT_EQ((*notice)->value(QStringLiteral("body")).toObject(), (QJsonObject {{QStringLiteral("pair"), false}}));
    expectForgotten();
    EXPECT_TRUE(events.isEmpty());

    // Seen again, it is a stranger: no dial.
    Background<bool> dialled([this] { return phone.accept(200ms) != nullptr; });
    finder.see(phoneDevice());
    pass(2min);
    EXPECT_EQ(dialled.wait(), false);
}

TEST_F(Forget, DisconnectWithoutALinkStillForgets)
{
    // Pin and device are written by hand, and RestorePairing picks them up without a link to the
    // phone.
    CertificatePinStore(settings).pin(phone.certificate().der, phone.deviceId());
    PairedDeviceStore(settings).save(phone.deviceId(), QStringLiteral("Stand-in phone"));
    storeContacts();
    run(device_command::RestorePairing {});
    run(device_command::Disconnect {});
    expectForgotten();
}

TEST_F(Forget, ATransportGoneMidwayLeavesNothingRunning)
{
    std::optional<StandInPhone::Answered> link = pairAccepted();
    ASSERT_TRUE(link);
    QCoro::Task<bool> sending = transport->sendNewMessage(QStringLiteral("+15550100"), QStringLiteral("hi"));
    EXPECT_EQ(finish(std::move(sending)), true);
    transport.reset(); // its follow-ups and refreshes still wait
    // Lets the time of the waiting work come, so that anything still bound to the destroyed
    // transport would run now.
    pass(2min);
    // The phone must see its stream end, which shows that destroying the transport also closed the
    // link.
    Background<bool> closed([&] { return link->connection->readToEnd(2s, false).ended; });
    EXPECT_EQ(closed.wait(), true);
}
