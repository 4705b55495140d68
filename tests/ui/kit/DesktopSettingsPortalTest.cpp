/*
 * Serves the portal's Settings interface from the test itself on a private session bus and checks
 * what DesktopSettingsPortal makes of it. The first test uses three connections to that bus: one
 * exports FakePortal and sends its change signals, one belongs to the reader, and one sends a
 * signal without owning the portal's name. Values leave FakePortal's hash through Read, or travel
 * inside a SettingChanged signal, and come out as prefersDark() and accent(). The second test
 * calls the static parsers directly and needs no bus.
 */
#include "ui/kit/DesktopSettingsPortal.h"
#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using nimbrel::AppColor;
using nimbrel::DesktopSettingsPortal;

namespace {
const QString group = QStringLiteral("org.freedesktop.appearance");

// Packs the colour as one D-Bus structure of three doubles, (ddd). Without the begin and end calls
// they would be three separate values.
QVariant accentValue(double r, double g, double b)
{
    QDBusArgument argument;
    argument.beginStructure();
    argument << r << g << b;
    argument.endStructure();
    return QVariant::fromValue(argument);
}

// The portal's Settings interface as desktops serve it: Read answers a
// variant wrapped in a variant.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // Keyed by setting name alone. Changing an entry tells nobody; the test sends the signal
    // itself.
    QHash<QString, QVariant> values;

public Q_SLOTS:
    // QtDBus fills in the trailing message parameter, so callers pass only the group and the key.
    QDBusVariant Read(const QString& readGroup, const QString& key, const QDBusMessage& message)
    {
        ++reads;
        if (readGroup != group || !values.contains(key)) {
            // Marking the reply as delayed keeps QtDBus from sending the return value, so the
            // caller gets the error below as its one answer.
            message.setDelayedReply(true);
            QDBusConnection(connectionName).send(message.createErrorReply(
                QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key")));
            return {};
        }
        // The inner wrap holds the setting and the outer one is the declared return type, so a
        // scheme of 1 arrives as variant(variant(uint 1)).
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values.value(key))));
    }

public:
    QString connectionName;
    // Counts failed lookups too, since it rises before the key is checked.
    int reads = 0;
};
} // namespace

TEST(DesktopSettingsPortal, ReadsTheSchemeAndAccentAndFollowsTheirChanges)
{
    nimbrel::testing::PrivateSessionBus session;
    ASSERT_TRUE(session.busRunning());
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("portal"));
    ASSERT_TRUE(service.isConnected());
    FakePortal portal;
    portal.connectionName = service.name();
    portal.values[QStringLiteral("color-scheme")] = QVariant::fromValue(uint(1));
    portal.values[QStringLiteral("accent-color")] = accentValue(0.2, 0.4, 0.6);
    // The object is exported before the name is claimed, so whoever finds the name also finds the
    // object behind it.
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                       QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));

    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("client"));
    DesktopSettingsPortal reader(client);
    QSignalSpy changes(&reader, &DesktopSettingsPortal::changed);
    EXPECT_FALSE(reader.prefersDark()) << "nothing is known before the answers arrive";
    // One change is due for each setting. Counting rather than waiting twice matters, as both may
    // arrive during a single wait.
    while (changes.count() < 2)
        ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(reader.prefersDark(), true);
    EXPECT_EQ(reader.accent(), AppColor::clamped(0.2, 0.4, 0.6));

    // Wraps the value once, where Read wraps it twice, and leaves portal.values alone.
    const auto emitChange = [&](const QString& key, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        service.send(signal);
    };
    emitChange(QStringLiteral("color-scheme"), QVariant::fromValue(uint(2)));
    ASSERT_TRUE(changes.wait(5000));
    // portal.values still says 1 here, so false can only have come from the signal.
    EXPECT_EQ(reader.prefersDark(), false);

    // Out-of-range components mean the desktop has no accent.
    emitChange(QStringLiteral("accent-color"), accentValue(-1, 0.5, 0.5));
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_FALSE(reader.accent());

    // Another program's word is not taken: the portal is asked instead.
    portal.values[QStringLiteral("color-scheme")] = QVariant::fromValue(uint(2));
    QDBusConnection forger = QDBusConnection::connectToBus(address, QStringLiteral("forger"));
    QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Settings"),
                                                     QStringLiteral("SettingChanged"));
    // The forged signal says 1, dark, while the portal now answers 2, so believing it would turn
    // prefersDark() true.
    forged << group << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1))));
    const int readsBefore = portal.reads;
    forger.send(forged);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return portal.reads > readsBefore; }, std::chrono::seconds(5)));
    EXPECT_EQ(reader.prefersDark(), false);
    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));

    // Connection names are shared by the whole process; dropping them lets a later connectToBus()
    // open a fresh connection under the same name.
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

TEST(DesktopSettingsPortal, ReadsOnlyTheValuesThePortalDefines)
{
    EXPECT_EQ(DesktopSettingsPortal::schemeFromValue(QVariant::fromValue(uint(0))), std::nullopt);
    EXPECT_EQ(DesktopSettingsPortal::schemeFromValue(QVariant::fromValue(uint(1))), true);
    EXPECT_EQ(DesktopSettingsPortal::schemeFromValue(QVariant::fromValue(uint(2))), false);
    EXPECT_EQ(DesktopSettingsPortal::schemeFromValue(QVariant::fromValue(uint(7))), std::nullopt);
    // A string is refused although its text would convert to the valid number 1.
    EXPECT_EQ(DesktopSettingsPortal::schemeFromValue(QVariant(QStringLiteral("1"))), std::nullopt);
    EXPECT_EQ(DesktopSettingsPortal::accentFromValue(QVariant(0.5)), std::nullopt);
}

#include "DesktopSettingsPortalTest.moc"
