/*
 * Checks the table of phones and the addresses they were seen at, which is bounded both in phones
 * and in addresses per phone. upsert records a sighting and makes it the newest, dialTarget picks
 * the newest address that is not refused, and markRefused and clearRefusals steer that choice. The
 * order of the calls therefore matters in each test.
 */
#include "network/EndpointTable.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
// Pads with zeros to 32 digits, so idOf(7) is 31 zeros and a 7.
QString idOf(int n)
{
    return QStringLiteral("%1").arg(n, 32, 10, QLatin1Char('0'));
}

PhoneEndpoint at(const QString& address, const QString& name = QStringLiteral("Pixel"), qint64 port = 1716)
{
    IdentityBody identity;
    identity.deviceName = name;
    return PhoneEndpoint {address, port, identity};
}
} // namespace

TEST(EndpointTable, KeepsTheMostRecentlyAdmittedPhones)
{
    EndpointTable table;
    for (int n = 0; n < EndpointTable::maximumPhones; ++n)
        table.upsert(idOf(n), at(QStringLiteral("10.0.0.%1").arg(n)));
    // Seen again, phone 0 is the newest and outlives the next newcomer; phone 1 makes room.
    table.upsert(idOf(0), at(QStringLiteral("10.0.1.1")));
    table.upsert(idOf(99), at(QStringLiteral("10.0.0.99")));
    EXPECT_EQ(table.deviceIds().size(), EndpointTable::maximumPhones);
    // deviceIds runs from oldest to newest. After the second sighting of 0 the order is 1, 2 and
    // so on up to 0; 99 then pushes out 1, which leaves 2 in front.
    EXPECT_EQ(table.deviceIds().first(), idOf(2));
    EXPECT_EQ(table.deviceIds().last(), idOf(99));
    EXPECT_FALSE(table.dialTarget(idOf(1)));
    EXPECT_EQ(table.dialTarget(idOf(0))->address, u"10.0.1.1");
}

TEST(EndpointTable, AnAddressWhoseCertificateWasNotThePinIsSkippedAndTheOthersStay)
{
    EndpointTable table;
    const QString phone = idOf(7);
    table.upsert(phone, at(QStringLiteral("192.168.1.20")));
    // Someone else claims the phone's id from another address, and keeps claiming it.
    table.upsert(phone, at(QStringLiteral("192.168.1.66"), QStringLiteral("Not the phone")));
    // Before any refusal the newest claim wins, even one with another name.
    EXPECT_EQ(table.dialTarget(phone)->address, u"192.168.1.66");

    table.markRefused(phone, QStringLiteral("192.168.1.66"));
    // The whole endpoint is compared: the other claim has not overwritten the name kept with the
    // first address.
    EXPECT_EQ(table.dialTarget(phone), at(QStringLiteral("192.168.1.20")));
    // A new sighting of a refused address does not lift the refusal, and it updates the entry
    // instead of adding a third.
    table.upsert(phone, at(QStringLiteral("192.168.1.66"), QStringLiteral("Not the phone")));
    EXPECT_EQ(table.dialTarget(phone)->address, u"192.168.1.20");
    EXPECT_EQ(table.endpoints(phone).size(), 2);
    EXPECT_EQ(table.deviceIds(), QStringList {phone});

    // Once the pin changes, what the addresses showed says nothing any more.
    table.clearRefusals(phone);
    // With the refusals gone the order of sightings decides again, and .66 was seen last.
    EXPECT_EQ(table.dialTarget(phone)->address, u"192.168.1.66");
}

TEST(EndpointTable, KeepsAFewAddressesPerPhoneDroppingRefusedOnesFirst)
{
    EndpointTable table;
    const QString phone = idOf(7);
    table.upsert(phone, at(QStringLiteral("10.0.0.1")));
    table.upsert(phone, at(QStringLiteral("10.0.0.2")));
    table.markRefused(phone, QStringLiteral("10.0.0.2"));
    table.upsert(phone, at(QStringLiteral("10.0.0.3")));
    table.upsert(phone, at(QStringLiteral("10.0.0.4")));
    table.upsert(phone, at(QStringLiteral("10.0.0.5"), QStringLiteral("Pixel"), 1720));
    table.upsert(phone, at(QStringLiteral("10.0.0.6")));

    QStringList addresses;
    for (const PhoneEndpoint& endpoint : table.endpoints(phone))
        addresses.append(endpoint.address);
    // Six addresses went in and four stay, newest first. The refused .2 and the oldest, .1, are
    // gone.
    EXPECT_EQ(addresses,
              (QStringList {QStringLiteral("10.0.0.6"), QStringLiteral("10.0.0.5"), QStringLiteral("10.0.0.4"),
                            QStringLiteral("10.0.0.3")}));
    // Index 1 is .5, the one entry added with a port of its own.
    EXPECT_EQ(table.endpoints(phone).at(1).tcpPort, 1720);
}
