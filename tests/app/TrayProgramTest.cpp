#include "Desktop.h"
#include "ProgramFixture.h"
#include "SchemePortal.h"
#include "ScreenReader.h"
#include "XKeyboard.h"

#include "base/Settings.h"
#include "model/HotKeyCombo.h"
#include "support/KeyGrabProbe.h"
#include "support/StandInShortcutsPortal.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "support/XPointer.h"
#include "support/XfcePanel.h"
#include "ui/kit/ScreenSelection.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace std::chrono_literals;
using nimbrel::testing::pressKeys;
using nimbrel::testing::ProgramFixture;
using nimbrel::testing::ScreenReader;

namespace nimbrel {
namespace {

using Nodes = QList<ScreenReader::Node>;
using testing::shows;

// Where the tray holds the program's icon: the small window of ours it embedded.
std::optional<QPoint> trayIconCentre(qint64 pid)
{
    QString windows;
    if (!testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)}, &windows))
        return std::nullopt;
    for (const QString& id : windows.split(u'\n', Qt::SkipEmptyParts)) {
        QString geometry;
        if (!testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id}, &geometry))
            continue;
        const auto at = QRegularExpression(QStringLiteral("Position: (\\d+),(\\d+)")).match(geometry);
        const auto size = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
        if (!at.hasMatch() || !size.hasMatch())
            continue;
        const int width = size.captured(1).toInt();
        const int height = size.captured(2).toInt();
        QString mapped;
        testing::runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}, &mapped);
        if (width > 8 && width <= 64 && height > 8 && height <= 64 && mapped.contains(QStringLiteral("IsViewable")))
            return QPoint(at.captured(1).toInt() + width / 2, at.captured(2).toInt() + height / 2);
    }
    return std::nullopt;
}

// What the screen shows in `area`, as the display draws it.
QByteArray pixelsIn(QRect area)
{
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    return QByteArray(reinterpret_cast<const char*>(shown.constBits()), shown.sizeInBytes());
}

// The panel: a viewable window of the program about as wide as the panel.
// A popup is no top-level of the accessibility tree, so it is found on the display.
std::optional<QRect> panelFrame(qint64 pid)
{
    return testing::viewableWindow({QStringLiteral("--pid"), QString::number(pid)}, [](QRect frame) {
        return frame.width() >= 420 && frame.width() <= 460 && frame.height() > 100;
    });
}

// xfce4-panel's window: it holds the tray alone, so its middle is the one icon in it.
std::optional<QRect> xfcePanelFrame()
{
    return testing::viewableWindow({QStringLiteral("--class"), QStringLiteral("xfce4-panel")},
                          [](QRect frame) { return frame.height() >= 20 && frame.height() <= 40; });
}

// Our StatusNotifier item's bus name and path, while exactly one is registered.
std::optional<std::pair<QString, QString>> statusItem(QDBusConnection& bus)
{
    QDBusMessage listed = QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
                                                         QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    listed << QStringLiteral("org.kde.StatusNotifierWatcher") << QStringLiteral("RegisteredStatusNotifierItems");
    const QDBusMessage items = bus.call(listed, QDBus::Block, 5000);
    if (items.type() != QDBusMessage::ReplyMessage || items.arguments().isEmpty())
        return std::nullopt;
    const QStringList registered = items.arguments().at(0).value<QDBusVariant>().variant().toStringList();
    if (registered.size() != 1)
        return std::nullopt;
    const qsizetype slash = registered[0].indexOf(u'/');
    const QString service = slash < 0 ? registered[0] : registered[0].left(slash);
    const QString path = slash < 0 ? QStringLiteral("/StatusNotifierItem") : registered[0].mid(slash);
    return std::pair {service, path};
}

// The tooltip our StatusNotifier item offers its host now, title and text
// joined; none while no item of ours is registered.
std::optional<QString> statusItemToolTip(QDBusConnection& bus)
{
    const auto item = statusItem(bus);
    if (!item)
        return std::nullopt;
    QDBusMessage get = QDBusMessage::createMethodCall(item->first, item->second, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("ToolTip");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QDBusArgument tip = reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    QString icon, title, text;
    tip.beginStructure();
    tip >> icon;
    tip.beginArray();
    while (!tip.atEnd()) {
        int width = 0, height = 0;
        QByteArray pixels;
        tip.beginStructure();
        tip >> width >> height >> pixels;
        tip.endStructure();
    }
    tip.endArray();
    tip >> title >> text;
    tip.endStructure();
    return title + text;
}

// What a StatusNotifier host sends when its user activates the item, by a
// click or, in a host that takes the keyboard, by a key.
bool activateStatusItem(QDBusConnection& bus, QPoint at)
{
    const auto item = statusItem(bus);
    if (!item)
        return false;
    QDBusMessage activate = QDBusMessage::createMethodCall(item->first, item->second, QStringLiteral("org.kde.StatusNotifierItem"),
                                                           QStringLiteral("Activate"));
    activate << at.x() << at.y();
    return bus.call(activate, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
}

bool panelOpen(qint64 pid)
{
    return testing::pollUntil([pid] { return panelFrame(pid).has_value(); });
}

bool panelClosed(qint64 pid)
{
    return testing::pollUntil([pid] { return !panelFrame(pid).has_value(); });
}

// The demo paired from the keyboard, with no notice that the tray is missing.
std::optional<qint64> startPairedWithATray(ProgramFixture& program, ScreenReader& reader)
{
    const std::optional<qint64> pid = testing::startPairedDemo(program, reader);
    EXPECT_FALSE(shows(reader.last(), QStringLiteral("Nimbrel\u2019s tray icon can\u2019t be shown")));
    return pid;
}

// The icon at `icon` clicked as a person clicks it: it opens the panel beside
// it, and a click on it again, a click elsewhere and Escape each close it; a
// reply typed in the panel reaches the phone, whose conversation then shows it.
// A tab chosen moves no tab: the panel keeps its place and height while open.
void clickThroughThePanel(qint64 pid, QPoint icon, const QString& host)
{
    ASSERT_TRUE(testing::clickAt(icon));
    ASSERT_TRUE(panelOpen(pid)) << "a click opens the panel";
    const QRect opened = *panelFrame(pid);
    EXPECT_LT(opened.bottom(), icon.y()) << "beside the tray at the bottom";
    EXPECT_LT(std::abs(opened.center().x() - icon.x()), opened.width() / 2 + 1) << "the beak at the icon";
    testing::screenshot(QStringLiteral("tray-%1-open").arg(host));

    // As a person clicks, the button comes up a moment after it went down.
    ASSERT_TRUE(testing::movePointer(icon) && testing::pressLeftButton() && testing::releaseLeftButton());
    ASSERT_TRUE(panelClosed(pid)) << "a click again closes it";
    ASSERT_TRUE(testing::clickAt(icon));
    ASSERT_TRUE(panelOpen(pid)) << "and opens it once, not twice";
    ASSERT_TRUE(testing::clickAt(QPoint(20, 20)));
    ASSERT_TRUE(panelClosed(pid)) << "a click elsewhere";
    ASSERT_TRUE(testing::clickAt(icon));
    ASSERT_TRUE(panelOpen(pid));
    ASSERT_TRUE(pressKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(panelClosed(pid)) << "Escape";

    // A reply from the messages tab: the row opens its reply, and an accepted
    // reply closes it again (a refused one would stay open with its line).
    ASSERT_TRUE(testing::clickAt(icon));
    ASSERT_TRUE(panelOpen(pid)) << "at once after Escape, a click Qt reports as the second of a double click";
    // The panel is no part of the accessibility tree: what it shows is read off the display.
    const QRect frame = *panelFrame(pid);
    const auto changes = [&](const QByteArray& before) {
        return testing::pollUntil([&] {
            const QByteArray now = pixelsIn(*panelFrame(pid));
            return !now.isEmpty() && now != before;
        });
    };
    QByteArray shown = pixelsIn(frame);
    ASSERT_TRUE(testing::clickAt(QPoint(frame.center().x(), frame.top() + 92))); // the Messages tab
    ASSERT_TRUE(changes(shown)) << "the conversations are listed";
    testing::screenshot(QStringLiteral("tray-%1-messages").arg(host));
    // The panel opened at its tallest tab's height: the first visit to the conversations moves no tab.
    const QRect messages = *panelFrame(pid);
    EXPECT_EQ(messages, frame) << "the tab strip stays under the pointer";
    shown = pixelsIn(messages);
    ASSERT_TRUE(testing::clickAt(QPoint(messages.left() + 150, messages.top() + 135))); // the first conversation
    ASSERT_TRUE(changes(shown)) << "its reply opened";
    ASSERT_TRUE(pressKeys({QStringLiteral("O"), QStringLiteral("k")}));
    ASSERT_TRUE(changes(shown)) << "the text is in";
    testing::screenshot(QStringLiteral("tray-%1-reply").arg(host));
    shown = pixelsIn(*panelFrame(pid));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    EXPECT_TRUE(changes(shown)) << "the demo phone took the reply";
    testing::screenshot(QStringLiteral("tray-%1-replied").arg(host));
    const QRect replied = *panelFrame(pid);
    EXPECT_LE(replied.top(), messages.top()) << "the reply's closing shrinks nothing";
    shown = pixelsIn(replied); // before the click, whose answer may come at once
    ASSERT_TRUE(testing::clickAt(QPoint(frame.center().x(), replied.top() + 92))); // back to Notifications
    ASSERT_TRUE(changes(shown));
    EXPECT_EQ(panelFrame(pid), replied) << "the tab strip stays under the pointer";
}

// tint2's tray embeds the icon's own window (XEmbed): Qt knows where the icon is.
TEST(TrayProgram, InTint2sTrayTheIconOpensThePanelWhichClosesAsAPopupAndSendsAReply)
{
    if (!testing::toolsInstalled({"openbox", "tint2", "xdotool", "xwininfo"}))
        GTEST_SKIP();
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    ScreenReader reader(program.client(), program.busAddress());
    ASSERT_TRUE(reader.ready());
    const QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    testing::DesktopProcess windowManager(QStringLiteral("openbox"), {}, desktop);
    ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
    testing::DesktopProcess tray(QStringLiteral("tint2"), {}, desktop);
    // The program picks its kind of tray once, at start: the tray comes first.
    ASSERT_TRUE(testing::pollUntil([] { return screenSelectionOwned("_NET_SYSTEM_TRAY_S"); })) << "tint2's tray is up";
    const std::optional<qint64> pid = startPairedWithATray(program, reader);
    ASSERT_TRUE(pid);
    std::optional<QPoint> icon;
    ASSERT_TRUE(testing::pollUntil([&] { return (icon = trayIconCentre(*pid)).has_value(); }));
    clickThroughThePanel(*pid, *icon, QStringLiteral("tint2"));
}

// The program on openbox with xfce4-panel's status tray on its bus: the
// desktop the StatusNotifier walks run on.
class TrayProgramOnXfce : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::toolsInstalled({"openbox", "xdotool", "xwininfo"}) || !testing::XfcePanel::available())
            GTEST_SKIP();
        ASSERT_TRUE(program.ready());
        ASSERT_TRUE(reader.ready());
        windowManager.emplace(QStringLiteral("openbox"), QStringList {}, QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), program.busAddress());
        tray.emplace(environment, false);
        ASSERT_TRUE(testing::pollUntil([&] { return testing::XfcePanel::hostRegistered(program.client()); }))
            << "xfce4-panel's status tray is up";
    }

    ProgramFixture program;
    ScreenReader reader {program.client(), program.busAddress()};
    std::optional<testing::DesktopProcess> windowManager;
    std::optional<testing::XfcePanel> tray;
};

// xfce4-panel draws the icon itself from its StatusNotifier item and tells Qt
// nothing of where: the pointer is the anchor.
TEST_F(TrayProgramOnXfce, TheIconOpensThePanelWhichClosesAsAPopupAndSendsAReply)
{
    std::optional<QRect> empty;
    ASSERT_TRUE(testing::pollUntil([&] { return (empty = xfcePanelFrame()).has_value(); }));
    const std::optional<qint64> pid = startPairedWithATray(program, reader);
    ASSERT_TRUE(pid);
    std::optional<QRect> holding;
    ASSERT_TRUE(testing::pollUntil([&] {
        holding = xfcePanelFrame();
        return holding && holding->width() >= empty->width() + 8;
    })) << "the icon is in the tray";
    clickThroughThePanel(*pid, holding->center(), QStringLiteral("xfce4-panel"));

    // The panel left open: the host has no tooltip to show over it, and has
    // it back once it closes. The host draws the icon's menu itself and may
    // never say it closed: the tooltip outlives the menu.
    ASSERT_TRUE(panelOpen(*pid));
    const auto toolTip = [&](bool empty) {
        return testing::pollUntil([&] {
            const std::optional<QString> now = statusItemToolTip(program.client());
            return now && now->isEmpty() == empty;
        });
    };
    EXPECT_TRUE(toolTip(true)) << "none while the panel is open";
    ASSERT_TRUE(pressKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(panelClosed(*pid));
    EXPECT_TRUE(toolTip(false)) << "back once it closed";
    ASSERT_TRUE(testing::clickAt(holding->center(), 3));
    testing::screenshot(QStringLiteral("tray-xfce4-panel-menu"));
    ASSERT_TRUE(pressKeys({QStringLiteral("Escape")}));
    EXPECT_TRUE(toolTip(false)) << "the tooltip after the menu";
}

// A person who uses no pointer, with a tray host that takes the keyboard:
// the host activates the item, and keys alone answer a notification in the
// panel, read back as a screen reader reads the panel, a window of its own.
TEST_F(TrayProgramOnXfce, TheKeyboardAloneRepliesInThePanelThatTheTrayHostOpened)
{
    const std::optional<qint64> pid = startPairedWithATray(program, reader);
    ASSERT_TRUE(pid);
    ASSERT_TRUE(testing::pollUntil([&] { return statusItem(program.client()).has_value(); }));
    ASSERT_TRUE(activateStatusItem(program.client(), QPoint(600, 790)));
    ASSERT_TRUE(panelOpen(*pid));
    const QRect panel = *panelFrame(*pid);
    // Each step's keyboard is on a control of the panel, inside it and on the screen.
    const auto focusInThePanel = [&](const std::function<bool(const QString&)>& fits) {
        return reader.waitUntil(*pid, [&](const QList<ScreenReader::Node>& nodes) {
            const std::optional<ScreenReader::Node> focused = ScreenReader::focused(nodes);
            return focused && fits(focused->name) && !focused->extents.isEmpty() && panel.contains(focused->extents)
                && QGuiApplication::primaryScreen()->geometry().contains(focused->extents);
        });
    };
    const auto focusedName = [&] { return ScreenReader::focusedName(reader.last()); };
    ASSERT_TRUE(shows(reader.read(*pid), QStringLiteral("Collapse panel"))) << "the panel is read as a window of the program";

    ASSERT_TRUE(testing::tabTo(reader, *pid, [](const QString& name) { return name.startsWith(u"Reply to Messages notification"); }));
    ASSERT_TRUE(focusInThePanel([](const QString& name) { return name.startsWith(u"Reply to"); })) << qPrintable(focusedName());
    const QRect around = ScreenReader::focused(reader.last())->extents.adjusted(-4, -4, 4, 4);
    const QByteArray ringed = pixelsIn(around);
    ASSERT_TRUE(pressKeys({QStringLiteral("shift+Tab")}));
    ASSERT_TRUE(focusInThePanel([](const QString& name) { return name.startsWith(u"Mark as read"); }));
    EXPECT_TRUE(testing::pollUntil([&] { return pixelsIn(around) != ringed; })) << "the reply button showed a focus ring";
    ASSERT_TRUE(pressKeys({QStringLiteral("Tab"), QStringLiteral("Return")}));
    ASSERT_TRUE(focusInThePanel([](const QString& name) { return name == u"Reply"; })) << "the reply's field: " << qPrintable(focusedName());
    ASSERT_TRUE(testing::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Thanks")}));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(focusInThePanel([](const QString& name) { return !name.isEmpty() && name != u"Reply"; }))
        << "the reply went: " << qPrintable(focusedName());
    EXPECT_FALSE(focusedName().startsWith(u"Dismiss") || focusedName().startsWith(u"Mute")) << "the keyboard lands on " << qPrintable(focusedName());
    ASSERT_TRUE(pressKeys({QStringLiteral("Escape")}));
    EXPECT_TRUE(panelClosed(*pid)) << "Escape closes the panel";
}

struct TrayLook {
    const char* name;
    bool xfceAtTop; // else tint2 at the bottom
    bool dark;
};

class TrayScreenshots : public ::testing::TestWithParam<TrayLook> {};

// The panel and the main window as a person sees them, with the tray at the
// bottom (tint2) and at the top (xfce4-panel), light and dark: on the first
// tab, on the conversations, and the window behind. A tab chosen moves no tab.
TEST_P(TrayScreenshots, ThePanelAndTheMainWindow)
{
    const TrayLook look = GetParam();
    if (!testing::toolsInstalled({"openbox", "tint2", "xdotool", "xwininfo"}) || (look.xfceAtTop && !testing::XfcePanel::available()))
        GTEST_SKIP();
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    ScreenReader reader(program.client(), program.busAddress());
    ASSERT_TRUE(reader.ready());
    testing::SchemePortal portal(look.dark);
    ASSERT_TRUE(program.client().registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                                QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(program.client().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    testing::DesktopProcess windowManager(QStringLiteral("openbox"), {}, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(testing::waitForWindowManager()) << "openbox is up";
    QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    desktop.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), program.busAddress());
    std::optional<testing::XfcePanel> xfce;
    std::optional<testing::DesktopProcess> tint2;
    std::optional<QRect> empty;
    if (look.xfceAtTop) {
        xfce.emplace(desktop, true);
        ASSERT_TRUE(testing::pollUntil([&] { return testing::XfcePanel::hostRegistered(program.client()); }, 30s));
        ASSERT_TRUE(testing::pollUntil([&] { return (empty = xfcePanelFrame()).has_value(); }));
    } else {
        tint2.emplace(QStringLiteral("tint2"), QStringList {}, QProcessEnvironment::systemEnvironment());
        ASSERT_TRUE(testing::pollUntil([] { return screenSelectionOwned("_NET_SYSTEM_TRAY_S"); }));
    }
    const std::optional<qint64> pid = startPairedWithATray(program, reader);
    ASSERT_TRUE(pid);
    std::optional<QPoint> icon;
    ASSERT_TRUE(testing::pollUntil([&] {
        if (!look.xfceAtTop)
            return (icon = trayIconCentre(*pid)).has_value();
        const std::optional<QRect> holding = xfcePanelFrame();
        if (holding && holding->width() >= empty->width() + 8)
            icon = holding->center();
        return icon.has_value();
    })) << "the icon is in the tray";
    testing::screenshot(QStringLiteral("look-%1-window").arg(QLatin1String(look.name)));

    ASSERT_TRUE(testing::clickAt(*icon));
    ASSERT_TRUE(panelOpen(*pid));
    const QRect opened = *panelFrame(*pid);
    if (look.xfceAtTop)
        EXPECT_GT(opened.top(), icon->y()) << "under the bar at the top";
    else
        EXPECT_LT(opened.bottom(), icon->y()) << "over the tray at the bottom";
    const auto changes = [&](const QByteArray& before) {
        return testing::pollUntil([&] {
            const QByteArray now = pixelsIn(*panelFrame(*pid));
            return !now.isEmpty() && now != before;
        });
    };
    // Where the tab strip stands from the panel's top: the header above it is of one height.
    const int tabsFromTop = 92;
    ASSERT_TRUE(testing::screenshot(QStringLiteral("look-%1-panel").arg(QLatin1String(look.name))));
    const QByteArray first = pixelsIn(opened);
    ASSERT_TRUE(testing::clickAt(QPoint(opened.center().x(), opened.top() + tabsFromTop)));
    ASSERT_TRUE(changes(first)) << "the conversations are listed";
    ASSERT_TRUE(testing::screenshot(QStringLiteral("look-%1-panel-messages").arg(QLatin1String(look.name))));
    if (!look.xfceAtTop)
        EXPECT_EQ(panelFrame(*pid), opened) << "the tab strip stays under the pointer";
    else
        EXPECT_EQ(panelFrame(*pid)->top(), opened.top()) << "nothing above the rows moves";
    ASSERT_TRUE(pressKeys({QStringLiteral("Escape")}));
    ASSERT_TRUE(panelClosed(*pid));
}

INSTANTIATE_TEST_SUITE_P(Hosts, TrayScreenshots,
                         ::testing::Values(TrayLook {"tint2-light", false, false}, TrayLook {"tint2-dark", false, true},
                                           TrayLook {"xfce-top-light", true, false}, TrayLook {"xfce-top-dark", true, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

QString activeWindowName()
{
    QString name;
    testing::runTool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")}, &name);
    return name.trimmed();
}

// The recorded shortcut brings the main window forward and gives it the
// keyboard from another program's window, with Num Lock off and on.
TEST(TrayProgram, TheShortcutRaisesAndFocusesTheMainWindowFromAnotherProgram)
{
    for (const char* tool : {"openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    testing::DesktopProcess windowManager(QStringLiteral("openbox"), {}, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(testing::waitForWindowManager());
    program.setTransportPreference(QStringLiteral("demo"));
    {
        Settings settings(program.configFile());
        settings.setInteger(hotKeyCodeKey, 40); // K
        settings.setInteger(hotKeyModifiersKey, HotKeyModifiers({HotKeyModifiers::control, HotKeyModifiers::option}).rawValue());
    }
    program.start();
    ASSERT_TRUE(program.ownerPid());
    ASSERT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Nimbrel"; }, 30s))
        << "the program's window comes up";
    // The shortcut is grabbed after the window's first picture: a key pressed before that reaches nobody.
    xcb_connection_t* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    ASSERT_TRUE(testing::pollUntil([x] { return testing::keyHeldElsewhere(x, 45, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1); }, 30s))
        << "the program holds Ctrl+Alt+K";

    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(300, 200);
    for (bool numLock : {false, true}) {
        SCOPED_TRACE(numLock ? "Num Lock on" : "Num Lock off");
        // As the user brings it forward: the window manager may refuse a
        // program's own request when another window took the focus since.
        other.show();
        ASSERT_TRUE(testing::activateWindowTitled(QStringLiteral("Another program")));
        ASSERT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Another program"; }))
            << "the other program's window took the focus: " << qPrintable(activeWindowName());
        if (numLock) {
            ASSERT_TRUE(pressKeys({QStringLiteral("Num_Lock")}));
        }
        ASSERT_TRUE(pressKeys({QStringLiteral("ctrl+alt+k")}));
        // The bound ends a hung test only: a busy machine, or a sanitized build, can take seconds.
        EXPECT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Nimbrel"; }, 30s))
            << "the window manager handed the focus over: " << qPrintable(activeWindowName());
        if (numLock) {
            ASSERT_TRUE(pressKeys({QStringLiteral("Num_Lock")}));
        }
    }
}

// In a Wayland session the shortcut is the desktop portal's: the compositor
// says when it was pressed, and the main window comes forward with the focus.
TEST(TrayProgram, InAWaylandSessionThePortalsShortcutRaisesAndFocusesTheMainWindow)
{
    if (!testing::toolsInstalled({"openbox", "xdotool"}))
        GTEST_SKIP();
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    testing::DesktopProcess windowManager(QStringLiteral("openbox"), {}, QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(testing::waitForWindowManager());
    testing::StandInShortcutsPortal portal(program.client());
    program.setTransportPreference(QStringLiteral("demo"));
    {
        Settings settings(program.configFile());
        settings.setInteger(hotKeyCodeKey, 40); // K
        settings.setInteger(hotKeyModifiersKey, HotKeyModifiers({HotKeyModifiers::control, HotKeyModifiers::option}).rawValue());
    }
    // The session says Wayland; the windows still go to the test's X display.
    qputenv("XDG_SESSION_TYPE", "wayland");
    program.start();
    qunsetenv("XDG_SESSION_TYPE");
    ASSERT_TRUE(program.ownerPid());
    ASSERT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Nimbrel"; }, 30s))
        << "the program's window comes up";
    ASSERT_TRUE(testing::pollUntil([&] { return !portal.triggers.isEmpty(); })) << "bound through the portal";
    EXPECT_EQ(portal.triggers, QStringList {QStringLiteral("CTRL+ALT+k")});

    QWidget other;
    other.setWindowTitle(QStringLiteral("Another program"));
    other.resize(300, 200);
    other.show();
    // Brought forward as the user does, from outside: a request of its own
    // that Qt holds until the window is exposed can come after the shortcut's.
    ASSERT_TRUE(testing::activateWindowTitled(QStringLiteral("Another program")));
    ASSERT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Another program"; }));
    portal.press(QStringLiteral("open-nimbrel"));
    EXPECT_TRUE(testing::pollUntil([] { return activeWindowName() == u"Nimbrel"; }))
        << "the window manager handed the focus over: " << qPrintable(activeWindowName());
}

} // namespace
} // namespace nimbrel
