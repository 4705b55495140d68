#include "platform/linux/PortalGlobalShortcut.h"

#include "platform/linux/DesktopGlobalShortcut.h"

#include "support/PrivateSessionBus.h"
#include "support/Waiting.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <future>

using namespace std::chrono_literals;
using nimbrel::testing::spinUntil;

// A shortcut as the portal takes it: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};
using PortalShortcuts = QList<PortalShortcut>;
Q_DECLARE_METATYPE(PortalShortcut)
Q_DECLARE_METATYPE(PortalShortcuts)

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

namespace nimbrel {
namespace {

const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The desktop portal's global shortcuts as a compositor offers them: a
// session per caller, the shortcuts it binds (or refuses), and a press.
class StandInPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    explicit StandInPortal(QDBusConnection bus)
        : bus_(bus)
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcuts>();
        bus_.registerObject(portalPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
        bus_.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    uint version() const { return 1; }
    bool refuseBinds = false;
    QStringList triggers;
    QString caller;
    QString session;

    void press(const QString& id)
    {
        QDBusMessage activated = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        activated << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
        bus_.send(activated);
    }

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options)
    {
        caller = message().service();
        session = QStringLiteral("/org/freedesktop/portal/desktop/session/x/%1")
                      .arg(options.value(QStringLiteral("session_handle_token")).toString());
        return respond(options, 0, {{QStringLiteral("session_handle"), session}});
    }
    QDBusObjectPath BindShortcuts(const QDBusObjectPath&, const PortalShortcuts& shortcuts, const QString&,
                                  const QVariantMap& options)
    {
        for (const PortalShortcut& shortcut : shortcuts)
            triggers.append(shortcut.properties.value(QStringLiteral("preferred_trigger")).toString());
        return respond(options, refuseBinds ? 1 : 0, {});
    }

private:
    QDBusObjectPath respond(const QVariantMap& options, uint code, const QVariantMap& results)
    {
        QString sender = message().service().mid(1);
        sender.replace(u'.', u'_');
        const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        QDBusMessage response = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        response << code << results;
        QMetaObject::invokeMethod(this, [this, response] { bus_.send(response); }, Qt::QueuedConnection);
        return QDBusObjectPath(path);
    }

    QDBusConnection bus_;
};

// Asked from another thread, so that the stand-in, on this one, can answer.
bool offered(QDBusConnection bus)
{
    auto asked = std::async(std::launch::async, [bus] { return PortalGlobalShortcut::isOffered(bus); });
    nimbrel::testing::pollUntil([&] { return asked.wait_for(0s) == std::future_status::ready; });
    return asked.get();
}

const ShortcutKeys controlAltK {45, 0x0c, QStringLiteral("CTRL+ALT+k")};

TEST(PortalGlobalShortcut, BindsThroughTheSessionAndTheCompositorsPressActivatesIt)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    QDBusConnection desktop = QDBusConnection::connectToBus(bus.address(), QStringLiteral("portal"));
    QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("program"));
    {
        EXPECT_FALSE(offered(ours)) << "no portal yet";
        StandInPortal portal(desktop);
        ASSERT_TRUE(offered(ours));
        PortalGlobalShortcut shortcut(ours);
        QSignalSpy activated(&shortcut, &GlobalShortcut::activated);
        QSignalSpy refused(&shortcut, &GlobalShortcut::refused);
        ASSERT_TRUE(shortcut.bind(controlAltK));
        EXPECT_TRUE(spinUntil([&] { return shortcut.hasSession(); }, 5s)) << "session " << qPrintable(portal.session);
        ASSERT_TRUE(spinUntil([&] { return portal.triggers.size() == 1; }, 5s));
        EXPECT_EQ(portal.triggers.first(), QStringLiteral("CTRL+ALT+k"));
        EXPECT_TRUE(shortcut.hasSession());
        portal.press(QStringLiteral("open-nimbrel"));
        ASSERT_TRUE(spinUntil([&] { return activated.size() == 1; }, 5s));
        portal.press(QStringLiteral("another"));
        QCoreApplication::processEvents();
        EXPECT_EQ(activated.size(), 1) << "another program's shortcut";
        EXPECT_TRUE(refused.isEmpty());

        shortcut.unbind();
        EXPECT_FALSE(shortcut.hasSession());
        portal.refuseBinds = true;
        ASSERT_TRUE(shortcut.bind(controlAltK));
        ASSERT_TRUE(spinUntil([&] { return refused.size() == 1; }, 5s)) << "the user said no";
    }
    QDBusConnection::disconnectFromBus(ours.name());
    QDBusConnection::disconnectFromBus(desktop.name());
}

TEST(DesktopGlobalShortcut, AWaylandSessionWithoutThePortalReachesOnlySomePrograms)
{
    nimbrel::testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.busRunning());
    const QByteArray session = qgetenv("XDG_SESSION_TYPE");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    {
        QDBusConnection ours = QDBusConnection::connectToBus(bus.address(), QStringLiteral("chooser"));
        for (const auto& [type, everyProgram] : {std::pair("x11", true), std::pair("wayland", false)}) {
            qputenv("XDG_SESSION_TYPE", type);
            EXPECT_EQ(makeDesktopGlobalShortcut(ours)->reachesEveryProgram(), everyProgram) << type;
        }
        QDBusConnection::disconnectFromBus(ours.name());
    }
    qputenv("XDG_SESSION_TYPE", session);
    if (!wayland.isEmpty())
        qputenv("WAYLAND_DISPLAY", wayland);
}

} // namespace
} // namespace nimbrel

#include "PortalGlobalShortcutTest.moc"
