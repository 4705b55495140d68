#include "platform/linux/ComputerName.h"
#include "support/PrivateSessionBus.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

// Stands in for the hostname service on a private bus.
class FakeHostname : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.hostname1")
    Q_PROPERTY(QString PrettyHostname READ prettyHostname)
public:
    QString pretty;
    QString prettyHostname() const { return pretty; }
};

} // namespace

TEST(ComputerName, PrefersThePrettyNameAndFallsBackToTheHostName)
{
    nimbrel::testing::PrivateSessionBus session; // a private bus
    ASSERT_TRUE(session.busRunning());
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakeHostname service;
    service.pretty = QStringLiteral("Ann’s Workstation");
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/freedesktop/hostname1"), &service, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.hostname1")));

    EXPECT_EQ(nimbrel::computerName(bus), QStringLiteral("Ann’s Workstation"));
    service.pretty = QStringLiteral("  ");
    EXPECT_EQ(nimbrel::computerName(bus), QSysInfo::machineHostName());
    bus.unregisterService(QStringLiteral("org.freedesktop.hostname1"));
    EXPECT_EQ(nimbrel::computerName(bus), QSysInfo::machineHostName());
}

#include "ComputerNameTest.moc"
