/*
 * Hands made-up sightings of a phone to PhoneAdmission, as UDP datagrams or as resolved services,
 * and checks which are reported and can then be dialled. Both ways in share one rule: the address
 * must be a local IPv4 one that is not ours, and the port must lie from 1716 to 1764. A datagram
 * that carries our own id is dropped as well. The Fixture collects every report, counts how often
 * our addresses are read and moves time by hand, so no socket or real network is involved.
 */
#include "support/Ids.h"
#include "support/ManualClock.h"
#include "network/PhoneAdmission.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;

namespace {

const QString own = QStringLiteral("fedcba9876543210fedcba9876543210");
using nimbrel::testing::phoneId;
const QHostAddress ourAddress(QStringLiteral("192.168.1.10"));

// Without a port the key is left out of the body altogether, which is how the table below tests a
// phone that names none.
QByteArray datagram(std::optional<qint64> tcpPort = 1716, const QString& id = phoneId)
{
    QJsonObject body {{QStringLiteral("deviceId"), id},
                      {QStringLiteral("deviceName"), QStringLiteral("Pixel")},
                      {QStringLiteral("deviceType"), QStringLiteral("phone")},
                      {QStringLiteral("protocolVersion"), 8}};
    if (tcpPort)
        body.insert(QStringLiteral("tcpPort"), *tcpPort);
    return QJsonDocument(QJsonObject {{QStringLiteral("id"), 1},
                                      {QStringLiteral("type"), QStringLiteral("kdeconnect.identity")},
                                      {QStringLiteral("body"), body}})
               .toJson(QJsonDocument::Compact)
        + '\n';
}

ResolvedService service(const QString& address, quint16 port = 1716)
{
    // The id, name and type travel as text attributes, and so does the protocol number, while
    // address and port have their own fields.
    return ResolvedService {address,
                            port,
                            {{QStringLiteral("id"), phoneId},
                             {QStringLiteral("name"), QStringLiteral("Pixel")},
                             {QStringLiteral("type"), QStringLiteral("phone")},
                             {QStringLiteral("protocol"), QStringLiteral("8")}}};
}

struct Fixture {
    // The clock and the counter stand before the admission, which is built with the one and whose
    // reader counts in the other.
    nimbrel::testing::ManualClock clock;
    int networkReads = 0;
    PhoneAdmission admission {own, clock,
                              [this] {
                                  ++networkReads;
                                  // No interfaces are listed, only our address: whether a sender
                                  // is local is decided by its address range and not by the
                                  // subnets we are on.
                                  return DiscoveryNetwork {{}, {ourAddress}};
                              },
                              false};
    QList<DiscoveredDevice> discovered;
    Fixture()
    {
        QObject::connect(&admission, &PhoneAdmission::discovered,
                         [this](const DiscoveredDevice& device) { discovered.append(device); });
    }
};

} // namespace

TEST(PhoneAdmission, AdmitsAPhoneFromALocalAddressWithItsPort)
{
    struct Case {
        const char* sender;
        std::optional<qint64> tcpPort;
        bool admitted;
    };
    const Case cases[] = {
        {"192.168.1.20", 1716, true}, {"10.1.2.3", 1764, true},      {"169.254.3.4", 1716, true},
        {"100.64.0.9", 1716, true},   {"192.168.1.20", 1715, false}, {"192.168.1.20", 1765, false},
        {"192.168.1.20", {}, false},  {"203.0.113.7", 1716, false},  {"192.168.1.10", 1716, false},
        {"127.0.0.1", 1716, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        // A new fixture for each row, since an endpoint admitted earlier would still be there to
        // dial.
        Fixture f;
        f.admission.admitDatagram(datagram(c.tcpPort), QHostAddress(QString::fromLatin1(c.sender)));
        EXPECT_EQ(f.discovered.size(), c.admitted ? 1 : 0);
        const auto endpoint = f.admission.endpoints().dialTarget(phoneId);
        EXPECT_EQ(endpoint.has_value(), c.admitted);
        if (endpoint) {
            EXPECT_EQ(endpoint->address, QString::fromLatin1(c.sender));
            // Each admitted row has a port, so the optional holds a value whenever this is
            // reached.
            EXPECT_EQ(endpoint->tcpPort, *c.tcpPort);
            EXPECT_EQ(endpoint->identity.deviceName, u"Pixel");
        }
    }
    Fixture f;
    // Address and port are ones admitted above, so only the id can be the reason for the refusal.
    f.admission.admitDatagram(datagram(1716, own), QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_TRUE(f.discovered.isEmpty());
}

TEST(PhoneAdmission, AdmitsAResolvedServiceByTheSameRule)
{
    Fixture f;
    // The service's instance name plays no part: the id reported below comes from the attributes.
    f.admission.admitService(QStringLiteral("whatever"), service(QStringLiteral("192.168.1.20")));
    ASSERT_EQ(f.discovered.size(), 1);
    EXPECT_EQ(f.discovered.first(), (DiscoveredDevice {phoneId, QStringLiteral("Pixel"), QStringLiteral("Phone")}));
    EXPECT_EQ(f.admission.endpoints().dialTarget(phoneId)->address, u"192.168.1.20");
    EXPECT_EQ(f.admission.endpoints().dialTarget(phoneId)->tcpPort, 1716);

    // A link-local phone is as local as a private one, whichever way it was found.
    f.admission.admitService(QStringLiteral("whatever"), service(QStringLiteral("169.254.3.4")));
    EXPECT_EQ(f.discovered.size(), 2);
    // In turn: loopback, our own address, a public one, a local IPv6 one and a host name that is
    // no address. The count stays at the two reports from before.
    for (const QString& refused :
         {QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.10"), QStringLiteral("8.8.8.8"),
          QStringLiteral("fd00::20"), QStringLiteral("phone.local")}) {
        SCOPED_TRACE(refused.toStdString());
        f.admission.admitService(QStringLiteral("whatever"), service(refused));
        EXPECT_EQ(f.discovered.size(), 2);
    }
    // The same address was admitted above with port 1716, so here the port alone decides.
    f.admission.admitService(QStringLiteral("whatever"), service(QStringLiteral("192.168.1.20"), 1765));
    EXPECT_EQ(f.discovered.size(), 2);
}

TEST(PhoneAdmission, APhoneSeenBothWaysIsReportedTwiceAndTheLaterSightingLeads)
{
    Fixture f;
    f.admission.admitDatagram(datagram(1716), QHostAddress(QStringLiteral("192.168.1.20")));
    f.admission.admitService(phoneId, service(QStringLiteral("10.0.0.20"), 1720));
    EXPECT_EQ(f.discovered.size(), 2);
    // The address and the port both come from the later sighting, so the two are never mixed.
    EXPECT_EQ(f.admission.endpoints().dialTarget(phoneId)->address, u"10.0.0.20");
    EXPECT_EQ(f.admission.endpoints().dialTarget(phoneId)->tcpPort, 1720);
}

TEST(PhoneAdmission, AFloodReadsOurAddressesOnceASecond)
{
    Fixture f;
    // Time stands still during the flood, so all 500 datagrams are judged by a single reading of
    // our addresses.
    for (int n = 0; n < 500; ++n)
        f.admission.admitDatagram(datagram(1716), QHostAddress(QStringLiteral("203.0.113.7")));
    EXPECT_EQ(f.networkReads, 1);
    // One full second is enough for the reading to be renewed, and the flood has not kept the real
    // phone from being admitted.
    f.clock.advance(1s);
    f.admission.admitDatagram(datagram(1716), QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_EQ(f.networkReads, 2);
    EXPECT_EQ(f.discovered.size(), 1);
}
