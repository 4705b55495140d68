// The program against a bare Qt Widgets window of its own, measured in the
// same run on a headless display: the cold start to its painted window (the
// bare window holding the same texts as plain labels, and beside it empty),
// what the idle program wakes for over a minute (its window closed, also on
// Files with the phone offline), and the window showing Media
// on a paused player, and its resident memory with
// a large phone held by the hub against the bare window holding that phone as
// plain lists.
#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/AppSection.h"
#include "model/LoginItem.h"
#include "model/HotKeyCombo.h"
#include "model/MediaState.h"
#include "model/TransportPreference.h"
#include "support/DrawnTexts.h"
#include "support/FirstPictureWatch.h"
#include "support/HeadlessDisplay.h"
#include "support/KeyGrabProbe.h"
#include "support/LargePhone.h"
#include "support/MockTransport.h"
#include "support/PrivateSessionBus.h"
#include "support/Report.h"
#include "support/ResidentMemory.h"
#include "support/TempFolder.h"
#include "support/XfcePanel.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/FirstPicture.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/main-window/MainWindow.h"
#include "support/NoShell.h"

#include <QApplication>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace nimbrel;
using namespace std::chrono_literals;

// Voluntary and involuntary context switches of each thread, by thread id: each is a wake-up.
std::map<qint64, qint64> switchesByThread(qint64 pid)
{
    std::map<qint64, qint64> switches;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks + u'/' + task + QStringLiteral("/status"));
        status.open(QIODevice::ReadOnly);
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.contains("ctxt_switches:"))
                switches[task.toLongLong()] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return switches;
}

// Wake-ups between two samples. A thread that ended in between took its count
// with it: it woke at least once, to end.
qint64 wakeUpsBetween(const std::map<qint64, qint64>& before, const std::map<qint64, qint64>& after)
{
    qint64 wakes = 0;
    for (const auto& [thread, count] : after) {
        const auto earlier = before.find(thread);
        wakes += count - (earlier == before.end() ? 0 : earlier->second);
    }
    for (const auto& [thread, count] : before)
        wakes += after.count(thread) ? 0 : 1;
    return wakes;
}

xcb_atom_t atomNamed(xcb_connection_t* x, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}


// Whether a window of the process, anywhere in the tree, is an icon embedded in a tray.
bool embedsIconOf(xcb_connection_t* x, xcb_window_t window, qint64 processId)
{
    const xcb_atom_t pidAtom = atomNamed(x, "_NET_WM_PID");
    const xcb_atom_t embedAtom = atomNamed(x, "_XEMBED_INFO");
    xcb_get_property_reply_t* pid
        = xcb_get_property_reply(x, xcb_get_property(x, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    xcb_get_property_reply_t* embed
        = xcb_get_property_reply(x, xcb_get_property(x, 0, window, embedAtom, XCB_ATOM_ANY, 0, 2), nullptr);
    const bool ours = pid && xcb_get_property_value_length(pid) == 4
        && *static_cast<const uint32_t*>(xcb_get_property_value(pid)) == uint32_t(processId);
    const bool embedded = embed && embed->type != XCB_ATOM_NONE;
    std::free(pid);
    std::free(embed);
    if (ours && embedded)
        return true;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr);
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    bool found = false;
    for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i)
        found = embedsIconOf(x, children[i], processId);
    std::free(tree);
    return found;
}

bool waitFor(const std::function<bool()>& done, std::chrono::seconds bound)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > std::chrono::milliseconds(bound).count())
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Asks every top-level window of the process to close, as a window manager's
// close button does (no manager runs here, so they are the root's children).
void closeWindowsOf(xcb_connection_t* x, qint64 processId)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const xcb_atom_t pidAtom = atomNamed(x, "_NET_WM_PID");
    const xcb_atom_t protocols = atomNamed(x, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = atomNamed(x, "WM_DELETE_WINDOW");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x, xcb_query_tree(x, root), nullptr);
    if (!tree)
        return;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        xcb_get_property_reply_t* pid
            = xcb_get_property_reply(x, xcb_get_property(x, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = pid && xcb_get_property_value_length(pid) == 4
            && *static_cast<const uint32_t*>(xcb_get_property_value(pid)) == uint32_t(processId);
        std::free(pid);
        if (!ours)
            continue;
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = children[i];
        message.type = protocols;
        message.data.data32[0] = deleteWindow;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(x, 0, children[i], XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    }
    std::free(tree);
    xcb_flush(x);
}

void holdLargePhone(ConnectionService& hub)
{
    DeviceStatus status;
    status.id = QStringLiteral("0123456789abcdef0123456789abcdef");
    status.name = QStringLiteral("Pixel");
    hub.handleEvent(device_event::PairingAccepted {status});
    const bench::LargePhone phone = bench::makeLargePhone();
    hub.handleEvent(device_event::MessagesUpdated {phone.threads});
    hub.openConversation(QStringLiteral("0"));
    hub.handleEvent(device_event::ConversationUpdated {QStringLiteral("0"), phone.messages});
    hub.handleEvent(device_event::ContactsUpdated {ContactDirectory(phone.contacts)});
}

void holdPausedPlayer(ConnectionService& hub)
{
    DeviceStatus status;
    status.id = QStringLiteral("0123456789abcdef0123456789abcdef");
    status.name = QStringLiteral("Pixel");
    hub.handleEvent(device_event::PairingAccepted {status});
    hub.handleEvent(device_event::ReachabilityChanged {true});
    MediaPlayer paused {.name = QStringLiteral("Music"), .title = QStringLiteral("Harbour Lights"),
                        .artist = QStringLiteral("The Tides"), .canPlay = true, .canGoNext = true,
                        .canSeek = true, .lengthMs = 215'000, .positionMs = 61'000, .volume = 40};
    paused.positionAsOf = double(QDateTime::currentSecsSinceEpoch());
    hub.handleEvent(device_event::MediaUpdated {MediaState {.players = {paused}, .currentPlayerName = paused.name}});
}

// The main window over a hub on a mock transport, as the program makes it.
// `folder` is the bench's: these processes are ended by a signal, which leaves
// no folder of their own removed.
struct BenchWindow {
    explicit BenchWindow(const QDir& folder)
        : settings(folder.filePath(QStringLiteral("Nimbrel.conf")))
        , hub(ConnectionService::Collaborators {
              .transport = transport, .clock = clock, .settings = settings,
              .folders = AppFolders {folder.filePath(QStringLiteral("data")), folder.filePath(QStringLiteral("cache"))},
              .knownSenderDirectory = std::nullopt})
    {
    }
    void show()
    {
        window.setWindowTitle(QStringLiteral("Nimbrel screen"));
        window.resize(658, 460);
        window.show();
    }

    SystemClock clock;
    Settings settings;
    ObservedSettings observed {settings};
    nimbrel::testing::MockTransport transport;
    ConnectionService hub;
    SystemAppearance system {nullptr};
    AppearanceModel appearance {observed, system};
    testing::NoShell shell;
    MainWindow window {MainWindow::Collaborators {hub, shell, observed, appearance}};
};

// The Media section on a paused player, idle.
int pausedMediaWindow(int argc, char** argv, const QDir& folder)
{
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setExpiryTimeout(-1); // as the program sets it: no pooled thread wakes to end
    BenchWindow bench(folder);
    holdPausedPlayer(bench.hub);
    bench.window.showSection(AppSection::media);
    bench.show();
    return app.exec();
}

// The window showing Files with the phone offline since it was last heard,
// which the bench then closes: the badge's age has no one to show it to.
int offlineFilesWindow(int argc, char** argv, const QDir& folder)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // as the program lives on with its window closed
    QThreadPool::globalInstance()->setExpiryTimeout(-1); // as the program sets it: no pooled thread wakes to end
    BenchWindow bench(folder);
    DeviceStatus status;
    status.id = QStringLiteral("0123456789abcdef0123456789abcdef");
    status.name = QStringLiteral("Pixel");
    bench.hub.handleEvent(device_event::PairingAccepted {status});
    bench.hub.handleEvent(device_event::ReachabilityChanged {false});
    bench.window.showSection(AppSection::files);
    bench.show();
    return app.exec();
}

// Prints its resident memory once its window is up.
int heldPhone(int argc, char** argv, const QDir& folder)
{
    QApplication app(argc, argv);
    BenchWindow bench(folder);
    holdLargePhone(bench.hub);
    bench.show();
    QTimer::singleShot(1000, [] { std::printf("rss %lld\n", bench::residentBytes()), std::fflush(stdout); });
    return app.exec();
}

// One content of the pairing screen, left alone: the welcome pane, the paired
// card, or the search's diagnostics, which after 20 s have stopped counting and
// go off screen, where the ring stops too.
int pairingScreen(int argc, char** argv, const QString& screen, const QDir& folder)
{
    QApplication app(argc, argv);
    QThreadPool::globalInstance()->setExpiryTimeout(-1); // as the program sets it: no pooled thread wakes to end
    BenchWindow bench(folder);
    bench.window.showSection(AppSection::pairing);
    const DiscoveredDevice phone {QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Pixel"),
                                  QStringLiteral("Google")};
    if (screen == u"paired") {
        bench.hub.pairing().setState(pairing_state::Pairing {phone, {}});
        bench.hub.handleEvent(device_event::PairingAccepted {DeviceStatus {.id = phone.id, .name = phone.name}});
    } else if (screen == u"diagnostics") {
        bench.hub.pairing().setState(pairing_state::Searching {});
        QTimer::singleShot(21s, &bench.window, [&bench] { bench.window.showMinimized(); });
    }
    bench.show();
    return app.exec();
}

// Writes the runs of text the unpaired window draws on its welcome pane, each
// with its face, for the bare window to hold as plain labels.
int welcomeTexts(int argc, char** argv, const QDir& folder, const QString& file)
{
    QApplication app(argc, argv);
    BenchWindow bench(folder);
    bench.window.showSection(AppSection::pairing);
    bench.show();
    // Read once the window has drawn itself, as the program's first picture.
    afterFirstPicture(bench.window, 10s, [&] {
        QJsonArray runs;
        for (const testing::DrawnRun& run : testing::runsDrawn(bench.window))
            runs.append(QJsonObject {{QStringLiteral("font"), run.font.toString()}, {QStringLiteral("text"), run.text}});
        QFile out(file);
        QCoreApplication::exit(out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(runs).toJson()) > 0 ? 0 : 1);
    });
    return app.exec();
}

// The resident memory a program prints once its window is up.
qint64 footprintOf(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.start(program, arguments);
    child.waitForStarted();
    qint64 found = 0;
    while (child.waitForReadyRead(30000)) {
        const QList<QByteArray> fields = child.readLine().trimmed().split(' ');
        if (fields.size() == 2 && fields[0] == "rss") {
            found = fields[1].toLongLong();
            break;
        }
    }
    child.terminate();
    child.waitForFinished();
    return found;
}

enum class TrayKind { xembed, statusNotifier };

// The program with its window closed, its icon in a tray and its shortcut
// grabbed, beside the bare window, for a minute: on a display and a bus of
// their own, since a tray serves a whole display and the program runs once per
// bus. tint2 embeds the icon's window; xfce4-panel draws a StatusNotifier item.
bool idleWithTray(TrayKind kind, const bench::Program& program, const bench::Program& bare)
{
    const char* name = kind == TrayKind::xembed ? "Idle wake-ups, icon in tint2 and shortcut up"
                                                : "Idle wake-ups, icon in xfce4-panel and shortcut up";
    if (kind == TrayKind::xembed ? QStandardPaths::findExecutable(QStringLiteral("tint2")).isEmpty()
                                 : !nimbrel::testing::XfcePanel::available()) {
        std::printf("%-40s not measured: the tray is not installed\n", name);
        return true;
    }
    const nimbrel::testing::HeadlessDisplay display;
    nimbrel::testing::PrivateSessionBus bus;
    const nimbrel::testing::TempFolder home;
    QProcessEnvironment environment = bench::environmentIn(home.path());
    environment.insert(QStringLiteral("DISPLAY"), display.name());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    QDir().mkpath(home.file(QStringLiteral("XDG_CONFIG_HOME/Nimbrel")));
    {
        Settings settings(home.file(QStringLiteral("XDG_CONFIG_HOME/Nimbrel/Nimbrel.conf")));
        settings.setText(transportPreferenceKey, QStringLiteral("demo"));
        settings.setInteger(hotKeyCodeKey, 40); // K
        settings.setInteger(hotKeyModifiersKey,
                            HotKeyModifiers({HotKeyModifiers::control, HotKeyModifiers::option}).rawValue());
    }
    xcb_connection_t* x = bench::connectWatching(display.name());
    const auto failed = [&](const char* why) {
        std::printf("%-40s MISS: %s\n", name, why);
        xcb_disconnect(x);
        return false;
    };
    if (!display.isRunning() || !bus.busRunning())
        return failed("no display or bus");

    QProcess tint2;
    std::unique_ptr<nimbrel::testing::XfcePanel> xfce;
    QDBusConnection watch = QDBusConnection::connectToBus(bus.address(), QStringLiteral("bench-tray-watch"));
    if (kind == TrayKind::xembed) {
        tint2.setProcessEnvironment(environment);
        tint2.setStandardErrorFile(QProcess::nullDevice());
        tint2.setStandardOutputFile(QProcess::nullDevice());
        tint2.start(QStringLiteral("tint2"), {});
        const xcb_atom_t selection = atomNamed(x, "_NET_SYSTEM_TRAY_S0");
        if (!waitFor([&] {
                xcb_get_selection_owner_reply_t* owner
                    = xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, selection), nullptr);
                const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
                std::free(owner);
                return owned;
            }, 30s))
            return failed("tint2's tray did not come up");
    } else {
        xfce = std::make_unique<nimbrel::testing::XfcePanel>(environment, false);
        if (!waitFor([&] { return nimbrel::testing::XfcePanel::hostRegistered(watch); }, 30s))
            return failed("xfce4-panel's tray did not come up");
    }

    QProcess nimbrel;
    QProcess baseline;
    for (auto [process, started] : {std::pair {&nimbrel, &program}, std::pair {&baseline, &bare}}) {
        process->setProcessEnvironment(environment);
        process->start(started->path, started->arguments);
    }
    bench::waitForPaintedWindow(x, program.title, 30s);
    const qint64 pid = nimbrel.processId();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // The icon and the grab follow the first picture.
    const bool up = waitFor([&] {
        const bool icon = kind == TrayKind::xembed
            ? embedsIconOf(x, root, pid)
            : !watch.call(
                   QDBusMessage::createMethodCall(QStringLiteral("org.kde.StatusNotifierWatcher"),
                                                  QStringLiteral("/StatusNotifierWatcher"),
                                                  QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"))
                   << QStringLiteral("org.kde.StatusNotifierWatcher")
                   << QStringLiteral("RegisteredStatusNotifierItems"))
                   .arguments().value(0).value<QDBusVariant>().variant().toStringList().isEmpty();
        return icon && nimbrel::testing::keyHeldElsewhere(x, 45, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1); // K with Ctrl and Alt
    }, 30s);
    closeWindowsOf(x, pid);
    QThread::sleep(35);
    const auto before = switchesByThread(pid);
    const auto baselineBefore = switchesByThread(baseline.processId());
    QThread::sleep(60);
    const qint64 wakes = wakeUpsBetween(before, switchesByThread(pid));
    const qint64 baselineWakes = wakeUpsBetween(baselineBefore, switchesByThread(baseline.processId()));
    const bool still = up && !before.empty() && !baselineBefore.empty() && wakes <= baselineWakes;
    std::printf("%-40s %10lld wake-ups baseline %10lld wake-ups  target: none beyond the bare window  %s%s\n", name,
                wakes, baselineWakes, still ? "ok" : "MISS", up ? "" : " (the icon or the grab was not up)");
    std::fflush(stdout);
    for (QProcess* process : {&nimbrel, &baseline, &tint2}) {
        process->terminate();
        process->waitForFinished();
    }
    QDBusConnection::disconnectFromBus(watch.name());
    xcb_disconnect(x);
    return still;
}

// The welcome pane is in the picture, not the sidebar beside an empty pane:
// the window's middle holds more than a background.
bool welcomePaneDrawn(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = picture.height() / 4; y < picture.height() * 3 / 4; y += 2) {
        for (int x = picture.width() * 2 / 5; x < picture.width() * 4 / 5; x += 2)
            colours.insert(picture.pixel(x, y));
    }
    return colours.size() > 32;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--held-phone") == 0)
        return heldPhone(argc, argv, QDir(QString::fromLocal8Bit(argv[2])));
    if (argc == 4 && std::strcmp(argv[1], "--pairing-screen") == 0)
        return pairingScreen(argc, argv, QString::fromLatin1(argv[2]), QDir(QString::fromLocal8Bit(argv[3])));
    if (argc == 4 && std::strcmp(argv[1], "--welcome-texts") == 0)
        return welcomeTexts(argc, argv, QDir(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--paused-media") == 0)
        return pausedMediaWindow(argc, argv, QDir(QString::fromLocal8Bit(argv[2])));
    if (argc == 3 && std::strcmp(argv[1], "--offline-files") == 0)
        return offlineFilesWindow(argc, argv, QDir(QString::fromLocal8Bit(argv[2])));

    QCoreApplication app(argc, argv);
    const nimbrel::testing::HeadlessDisplay display;
    if (!bench::useDisplay(display))
        return 1;
    nimbrel::testing::PrivateSessionBus bus;
    nimbrel::testing::TempFolder home;
    const QProcessEnvironment environment = bench::environmentIn(home.path());
    QDir().mkpath(home.file(QStringLiteral("XDG_CONFIG_HOME/Nimbrel")));
    Settings(home.file(QStringLiteral("XDG_CONFIG_HOME/Nimbrel/Nimbrel.conf")))
        .setText(transportPreferenceKey, QStringLiteral("demo"));
    xcb_connection_t* x = bench::connectWatching(display.name());

    const bench::Program nimbrel {QStringLiteral(NIMBREL_PROGRAM), {}, "Nimbrel"};
    const bench::Program bare {QStringLiteral(NIMBREL_BARE_WINDOW), {}, "Bare window"};
    bool ok = true;

    bench::Program welcome = nimbrel;
    welcome.complete = welcomePaneDrawn;
    // The baseline shows the same texts as the welcome pane, in the same faces,
    // each in a plain label: both then load, shape and draw the same text.
    const QString texts = home.file(QStringLiteral("welcome-texts.json"));
    QDir().mkpath(home.file(QStringLiteral("window")));
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--welcome-texts"), home.file(QStringLiteral("window")), texts});
    if (!reader.waitForFinished(30000) || reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        std::printf("could not read the welcome pane's texts\n");
        return 1;
    }
    const bench::Program bareWithTexts {bare.path, {QStringLiteral("--holding-texts"), texts}, bare.title};
    bench::Rounds start;
    bench::Rounds againstEmpty;
    for (int round = 0; round < 31; ++round) {
        start.figure.push_back(bench::coldStart(x, welcome, environment));
        start.baseline.push_back(bench::coldStart(x, bareWithTexts, environment));
        againstEmpty.figure.push_back(start.figure.back());
        againstEmpty.baseline.push_back(bench::coldStart(x, bare, environment));
    }
    // The demo opens unpaired on the pairing screen and searches only after the
    // first picture, so that picture is the welcome pane with its install code.
    ok &= bench::reportAtMost("Cold start to the welcome pane (QR included)", "ms", start, 1.5);
    bench::reportBeside("  against a bare window holding nothing", "ms", againstEmpty);
    // For working on the start alone: the other figures take over a minute.
    if (qEnvironmentVariableIsSet("NIMBREL_BENCH_COLD_START_ONLY"))
        return ok ? 0 : 1;

    {
        // All idle side by side for a minute, after settling: the program, the
        // pairing screen's still contents and the bare window.
        struct Idle {
            const char* name;
            QString path;
            QStringList arguments;
            std::unique_ptr<QProcess> process {};
            std::map<qint64, qint64> before {};
        };
        const nimbrel::testing::TempFolder screens;
        const auto screen = [&](const char* name) {
            QDir().mkpath(screens.file(QString::fromLatin1(name)));
            return QStringList {QStringLiteral("--pairing-screen"), QString::fromLatin1(name),
                                screens.file(QString::fromLatin1(name))};
        };
        std::vector<Idle> idle;
        idle.push_back({"Idle wake-ups over a minute, window closed", nimbrel.path, nimbrel.arguments});
        idle.push_back({"  the welcome pane", QCoreApplication::applicationFilePath(), screen("welcome")});
        idle.push_back({"  the paired card", QCoreApplication::applicationFilePath(), screen("paired")});
        idle.push_back({"  the diagnostics past 20 s, minimised", QCoreApplication::applicationFilePath(), screen("diagnostics")});
        const nimbrel::testing::TempFolder media;
        idle.push_back({"  the Media section on a paused player", QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--paused-media"), media.path()}});
        const nimbrel::testing::TempFolder files;
        idle.push_back({"  window closed on Files, phone offline", QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--offline-files"), files.path()}});
        idle.push_back({"baseline", bare.path, bare.arguments});
        for (Idle& one : idle) {
            one.process = std::make_unique<QProcess>();
            one.process->setProcessEnvironment(environment);
            one.process->start(one.path, one.arguments);
        }
        bench::waitForPaintedWindow(x, nimbrel.title, 30s);
        // The program runs all day with its window closed; the window's own
        // stillness is measured by the screens beside it.
        closeWindowsOf(x, idle.front().process->processId());
        closeWindowsOf(x, idle[idle.size() - 2].process->processId());
        // The diagnostics' count has stopped and their window is off screen, and
        // Qt's pixmap cache has had its one flush, 30 s after the first picture.
        QThread::sleep(35);
        for (Idle& one : idle)
            one.before = switchesByThread(one.process->processId());
        QThread::sleep(60);
        const Idle& baseline = idle.back();
        const qint64 baselineWakes = wakeUpsBetween(baseline.before, switchesByThread(baseline.process->processId()));
        for (const Idle& one : idle) {
            if (&one == &baseline)
                continue;
            const qint64 wakes = wakeUpsBetween(one.before, switchesByThread(one.process->processId()));
            // No threads at all means the processes were not read.
            const bool still = !one.before.empty() && !baseline.before.empty() && wakes <= baselineWakes;
            std::printf("%-40s %10lld wake-ups baseline %10lld wake-ups  target: none beyond the bare window  %s\n",
                        one.name, wakes, baselineWakes, still ? "ok" : "MISS");
            ok &= still;
        }
        std::fflush(stdout);
        for (Idle& one : idle) {
            one.process->terminate();
            one.process->waitForFinished();
        }
    }

    ok &= idleWithTray(TrayKind::xembed, nimbrel, bare);
    ok &= idleWithTray(TrayKind::statusNotifier, nimbrel, bare);

    bench::Rounds memory;
    std::vector<double> plainLists;
    for (int round = 0; round < 3; ++round) {
        const nimbrel::testing::TempFolder heldFolder;
        const qint64 held
            = footprintOf(QCoreApplication::applicationFilePath(), {QStringLiteral("--held-phone"), heldFolder.path()});
        const qint64 plain = footprintOf(bare.path, {QStringLiteral("--holding-large-phone")});
        memory.figure.push_back(double(held) / 1e6);
        memory.baseline.push_back(double(plain) / 1e6);
        plainLists.push_back(double(plain - footprintOf(bare.path, {})) / 1e6);
    }
    std::printf("(the large phone as plain lists: %.1f MB)\n", bench::median(plainLists));
    ok &= bench::reportAtMost("Resident memory with a large phone held", "MB", memory, 1.5);
    xcb_disconnect(x);
    return ok ? 0 : 1;
}
