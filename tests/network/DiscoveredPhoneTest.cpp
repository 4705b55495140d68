/*
 * Checks the two functions that decide whether something found on the network is shown as a
 * device. identityFromTxtRecord builds an IdentityBody from an mDNS service's record, name and
 * port, and discoveredDevice turns an identity into a DiscoveredDevice with a tidied name. Both
 * get our own id, so that we do not discover ourselves, and both return an empty optional for what
 * they refuse.
 */
#include "network/DiscoveredPhone.h"

#include "support/Ids.h"

#include <gtest/gtest.h>

using namespace nimbrel;

namespace {
const QString own = QStringLiteral("fedcba9876543210fedcba9876543210");
using nimbrel::testing::phoneId;

IdentityBody identity(QString id, QString name, QString type)
{
    IdentityBody body;
    body.deviceId = std::move(id);
    body.deviceName = std::move(name);
    body.deviceType = std::move(type);
    return body;
}
} // namespace

TEST(DiscoveredPhone, OnlyPhonesAndTabletsWithAValidIdAndANameAreDevices)
{
    // The name is cleaned on the way: the outer spaces and the brackets go, so " Pixel (7) "
    // becomes "Pixel 7". The type "phone" comes out as the maker "Phone".
    EXPECT_EQ(discoveredDevice(identity(phoneId, QStringLiteral(" Pixel (7) "), QStringLiteral("phone")), own),
              (DiscoveredDevice {phoneId, QStringLiteral("Pixel 7"), QStringLiteral("Phone")}));
    EXPECT_EQ(discoveredDevice(identity(phoneId, QStringLiteral("Tab"), QStringLiteral("tablet")), own)->maker,
              u"Tablet");
    const QString longId = QStringLiteral("0123456789-abcdef_0123456789abcdef1234"); // 38, with "-" and "_"
    ASSERT_EQ(longId.size(), 38);
    EXPECT_TRUE(discoveredDevice(identity(longId, QStringLiteral("P"), QStringLiteral("phone")), own));

    // One flaw each, in order: our own id, 39 characters where 38 still pass, a letter outside
    // ASCII in an id of 32, a type with a capital, a type that is neither phone nor tablet, no
    // type, and a name of which nothing is left after cleaning.
    const IdentityBody refused[] = {
        identity(own, QStringLiteral("Me"), QStringLiteral("phone")),
        identity(longId + u'0', QStringLiteral("P"), QStringLiteral("phone")),
        identity(QStringLiteral("0123456789abcdef0123456789abcdeé"), QStringLiteral("P"), QStringLiteral("phone")),
        identity(phoneId, QStringLiteral("P"), QStringLiteral("Phone")),
        identity(phoneId, QStringLiteral("P"), QStringLiteral("desktop")),
        identity(phoneId, QStringLiteral("P"), QString()),
        identity(phoneId, QStringLiteral(" (!?) "), QStringLiteral("phone")),
    };
    for (const IdentityBody& body : refused) {
        SCOPED_TRACE(body.deviceId.toStdString() + " " + body.deviceName.toStdString() + " "
                     + body.deviceType.toStdString());
        EXPECT_FALSE(discoveredDevice(body, own));
    }
}

TEST(DiscoveredPhone, ReadsTheIdentityOfAnMDNSServiceFromItsTxtRecord)
{
    const QHash<QString, QString> record {{QStringLiteral("id"), phoneId},
                                          {QStringLiteral("name"), QStringLiteral("Pixel")},
                                          {QStringLiteral("type"), QStringLiteral("phone")},
                                          {QStringLiteral("protocol"), QStringLiteral("8")}};
    // The record has an id, so the service name does not matter here; the port is copied into the
    // identity.
    const std::optional<IdentityBody> read = identityFromTxtRecord(record, QStringLiteral("ignored"), 1716, own);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read,
              (IdentityBody {phoneId, QStringLiteral("Pixel"), QStringLiteral("phone"), 8, {}, {}, 1716, {}, {}}));

    // Without an id in the record the service name takes its place, but only if it is a valid id
    // itself: phoneId is, "Pixel 7" is not.
    QHash<QString, QString> withoutId = record;
    withoutId.remove(QStringLiteral("id"));
    EXPECT_EQ(identityFromTxtRecord(withoutId, phoneId, 1716, own)->deviceId, phoneId);
    EXPECT_FALSE(identityFromTxtRecord(withoutId, QStringLiteral("Pixel 7"), 1716, own));
    // A valid service name alone is not enough; an empty record is refused.
    EXPECT_FALSE(identityFromTxtRecord({}, phoneId, 1716, own));
    // The record's id wins over the service name, so our own id is refused although the name
    // passed is the phone's.
    QHash<QString, QString> ours = record;
    ours.insert(QStringLiteral("id"), own);
    EXPECT_FALSE(identityFromTxtRecord(ours, phoneId, 1716, own));

    // An empty value means that the record has no protocol key at all; an empty read means that
    // the whole identity is refused.
    struct Protocol {
        std::optional<QString> value;
        std::optional<qint64> read;
    };
    // The text must be a whole number as it stands: a sign is fine and -1 is passed on, but a
    // decimal point, a leading space or an empty text is not. Twenty nines exceed the range of
    // qint64, which ends near 9.2e18, and are refused rather than cut.
    const Protocol protocols[] = {
        {QStringLiteral("+8"), 8},
        {QStringLiteral("-1"), -1},
        {QStringLiteral("8.0"), {}},
        {QString(), {}},
        {QStringLiteral(" 8"), {}},
        {std::nullopt, {}},
        {QStringLiteral("99999999999999999999"), {}},
    };
    for (const Protocol& p : protocols) {
        SCOPED_TRACE(p.value.value_or(QStringLiteral("(none)")).toStdString());
        QHash<QString, QString> changed = record;
        if (p.value)
            changed.insert(QStringLiteral("protocol"), *p.value);
        else
            changed.remove(QStringLiteral("protocol"));
        const auto identity = identityFromTxtRecord(changed, phoneId, 1716, own);
        EXPECT_EQ(identity ? std::optional<qint64>(identity->protocolVersion) : std::nullopt, p.read);
    }
}
