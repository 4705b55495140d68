// The settings window's first open in a fresh process, from the request to
// its first picture on a headless display, against a bare Qt window of the
// same size and kind of content and, beside it, an empty window; and the
// Notifications page's first picture and scroll frame with 1,000 known apps
// against 10.
#include "support/FirstPictureWatch.h"
#include "support/Report.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/NotificationAppPolicy.h"
#include "ui/settings/SettingsDetail.h"
#include "ui/settings/SettingsWindow.h"
#include "support/ManualClock.h"
#include "support/MockTransport.h"
#include "support/NoShell.h"
#include "support/PrivateSessionBus.h"
#include "support/TempFolder.h"
#include "support/ThemeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Keeps fractions of a millisecond, which a cast to whole milliseconds would drop.
double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A hub knowing `apps` notification apps, and settings windows over it.
class SettingsBench {
public:
    // Needs a QApplication to exist already, because frame_ is a QPixmap. The hub is built over
    // the other members, so they have to be declared before it.
    explicit SettingsBench(int apps)
        : hub_(ConnectionService::Collaborators {.transport = transport_,
                                                 .clock = clock_,
                                                 .settings = look_.settings,
                                                 .folders = AppFolders {folder_.file(QStringLiteral("data")),
                                                                        folder_.file(QStringLiteral("cache"))}})
        , frame_(QSize(775, 460))
    {
        // Setting a policy under a name is how the hub comes to know an app. The names are padded
        // to four digits, such as "App 0007", so their lengths agree in both benches.
        for (int i = 0; i < apps; ++i)
            hub_.setNotificationPolicy(NotificationAppPolicy::hideContent, QStringLiteral("App %1").arg(i, 4, 10, QChar(u'0')));
        // Work queued by the policies runs now, not in the first timed picture.
        QCoreApplication::processEvents();
    }

    // The window is built over this bench's members, so the bench has to outlive it.
    std::unique_ptr<SettingsWindow> make()
    {
        return std::make_unique<SettingsWindow>(
            SettingsWindow::Collaborators {hub_, shell_, look_.observed, look_.appearance, look_.system});
    }
    // Made, laid out and painted once, on the given tab.
    double firstPicture(SettingsTab tab)
    {
        const auto start = Clock::now();
        auto window = make();
        if (tab != SettingsTab::appearance)
            window->select(tab);
        // Runs what the constructor and select() have posted, so it counts towards the picture.
        // The window is never shown; render() draws it into the pixmap.
        QCoreApplication::processEvents();
        window->render(&frame_);
        const double took = millisecondsSince(start);
        // Taken down after the time is read, and its leftover events run at once, so neither this
        // picture nor the next pays for them.
        window.reset();
        QCoreApplication::processEvents();
        return took;
    }
    // A window held open for scrolling.
    void openOn(SettingsTab tab)
    {
        // The window stays in window_, which scrolls() and scrollFramesPerSecond() use without a
        // check, so this has to be called before them.
        window_ = make();
        window_->select(tab);
        QCoreApplication::processEvents();
        window_->render(&frame_);
    }
    // On a page that fits its view the bar cannot move, and the frames would measure no scrolling
    // at all.
    bool scrolls() const { return window_->detail()->verticalScrollBar()->maximum() > 400; }
    double scrollFramesPerSecond(int frames)
    {
        QScrollBar* bar = window_->detail()->verticalScrollBar();
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            // The value goes 40, 0, 40, 0, so each step moves the page. An even number of frames
            // ends at 0, ready for the next run to move on its first frame.
            bar->setValue((i % 2) ? 0 : 40); // within the top, where both pages have rows
            QCoreApplication::processEvents();
            window_->render(&frame_);
        }
        // 30 frames in 150 ms give 200 frames per second.
        return frames / (millisecondsSince(start) / 1000);
    }

private:
    // Order matters here: members are destroyed from the last to the first, so the held window
    // goes before the hub, and the hub before the transport, clock, settings and folder it was
    // given.
    testing::TempFolder folder_;
    testing::ThemeFixture look_;
    testing::ManualClock clock_;
    testing::MockTransport transport_;
    ConnectionService hub_;
    testing::NoShell shell_;
    std::unique_ptr<SettingsWindow> window_;
    // Made once and drawn over each time, so its allocation is not timed. It has the size of the
    // bare window.
    QPixmap frame_;
};

// Stock Qt: a sidebar of five buttons and a scrolling column of rows with switches.
std::unique_ptr<QWidget> bareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare settings"));
    window->setFixedSize(775, 460);
    auto* columns = new QHBoxLayout(window.get());
    // Widgets are made without a parent; the layouts and the scroll area adopt them, so deleting
    // the window deletes them all.
    auto* sidebar = new QWidget;
    sidebar->setFixedWidth(214);
    auto* tabs = new QVBoxLayout(sidebar);
    for (const char* title : {"Appearance", "General", "Notifications", "Calls", "About"})
        tabs->addWidget(new QPushButton(QString::fromLatin1(title)));
    tabs->addStretch();
    columns->addWidget(sidebar);
    auto* page = new QWidget;
    auto* rows = new QVBoxLayout(page);
    for (int i = 0; i < 8; ++i) {
        rows->addWidget(new QLabel(QStringLiteral("Section %1").arg(i)));
        rows->addWidget(new QCheckBox(QStringLiteral("A setting of section %1").arg(i)));
    }
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    columns->addWidget(scroll);
    return window;
}

// In a process of its own: says when it asks for the window, then makes and
// shows it and runs until ended.
int openOnScreen(int argc, char** argv, const char* kind)
{
    QApplication app(argc, argv);
    // Declared before the window, so that the window is destroyed first. It is made before the
    // clock is read, which keeps the hub's own start out of the figure.
    std::unique_ptr<SettingsBench> hub;
    if (std::strcmp(kind, "settings") == 0)
        hub = std::make_unique<SettingsBench>(10);
    QCoreApplication::processEvents();
    const auto asked = Clock::now();
    std::unique_ptr<QWidget> window;
    if (hub) {
        window = hub->make();
    } else if (std::strcmp(kind, "bare") == 0) {
        window = bareWindow();
    } else {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Empty window"));
        window->resize(775, 460);
    }
    window->show();
    // The raw tick count of the steady clock. On Linux that clock is shared by all processes, so
    // the parent can subtract it from its own reading.
    std::printf("asked %lld\n", static_cast<long long>(asked.time_since_epoch().count()));
    // Standard output is a pipe here and would be buffered; the process is ended by a signal,
    // which would lose the line.
    std::fflush(stdout);
    return app.exec();
}

// More than a ground: text and controls drawn.
bool holdsContent(const QImage& picture)
{
    // Every third pixel each way is enough: 259 by 154 samples for a window of 775 by 460. A flat
    // ground gives very few colours, while the smoothed edges of text give many shades.
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    }
    return colours.size() > 16;
}

// Milliseconds from a fresh process's request for its window to the window's
// first picture on the display.
double firstOpen(xcb_connection_t* x, const char* kind, const QByteArray& title, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), QString::fromLatin1(kind)});
    // The title must be the one the child gives its window. An empty window has nothing for
    // holdsContent to find, so it is watched without that check; for the others a picture of the
    // ground alone does not count.
    const auto painted = bench::waitForPaintedWindow(x, title, 30s, std::strcmp(kind, "empty") == 0
                                                                        ? bench::PictureCheck {}
                                                                        : bench::PictureCheck {holdsContent});
    process.waitForReadyRead(10000);
    const QByteArray said = process.readAllStandardOutput();
    process.terminate();
    // Waits for the child to end, so that it does not run beside the next one being timed.
    process.waitForFinished(10000);
    // A failed open counts as an enormous time instead of dropping out of the rounds, where it
    // would go unnoticed.
    if (!painted || !said.startsWith("asked "))
        return 1e9;
    // Skips the six characters of "asked " and turns the count back into a time point, in the same
    // ticks the child printed.
    const Clock::time_point asked {Clock::duration {said.mid(6).trimmed().toLongLong()}};
    return std::chrono::duration<double, std::milli>(*painted - asked).count();
}

} // namespace

int main(int argc, char** argv)
{
    // The child branches off before the platform is set to offscreen below, since its window has
    // to reach the display.
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0)
        return openOnScreen(argc, argv, argv[2]);
    // Has to come before the QApplication, which picks its platform plugin as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the page figures, drawn off screen

    bool ok = true;

    {
        const nimbrel::testing::HeadlessDisplay display;
        nimbrel::testing::PrivateSessionBus bus;
        nimbrel::testing::TempFolder home;
        if (!bench::useDisplay(display))
            return 1;
        const QProcessEnvironment environment = bench::environmentIn(home.path());
        xcb_connection_t* x = bench::connectWatching(display.name());
        nimbrel::bench::Rounds open, againstEmpty;
        for (int round = 0; round < 16; ++round) {
            const double figure = firstOpen(x, "settings", "Nimbrel Settings", environment);
            const double baseline = firstOpen(x, "bare", "Bare settings", environment);
            const double empty = firstOpen(x, "empty", "Empty window", environment);
            // Round 0 warms the disk cache for the programs and is thrown away, leaving 15 rounds.
            if (round >= 1) {
                open.figure.push_back(figure);
                open.baseline.push_back(baseline);
                // The same settings figure serves both comparisons, so the window is opened once a
                // round for the two.
                againstEmpty.figure.push_back(figure);
                againstEmpty.baseline.push_back(empty);
            }
        }
        xcb_disconnect(x);
        ok &= nimbrel::bench::reportAtMost("settings window first open, on screen", "ms", open, 1.5);
        // For reading only: its outcome does not go into ok.
        nimbrel::bench::reportBeside("  against an empty window", "ms", againstEmpty);
    }

    SettingsBench few(10);
    SettingsBench many(1000);
    // Both made once first, so that neither pays the process's first window.
    few.firstPicture(SettingsTab::notifications);
    many.firstPicture(SettingsTab::notifications);
    nimbrel::bench::Rounds notifications;
    for (int round = 0; round < 9; ++round) {
        notifications.figure.push_back(many.firstPicture(SettingsTab::notifications));
        notifications.baseline.push_back(few.firstPicture(SettingsTab::notifications));
    }
    ok &= nimbrel::bench::reportAtMost("notifications page, 1000 vs 10 apps", "ms", notifications, 1.5);

    many.openOn(SettingsTab::notifications);
    few.openOn(SettingsTab::notifications);
    // Stops the run, since frames of a page that cannot scroll would say nothing about scrolling.
    if (!many.scrolls()) {
        std::fprintf(stderr, "notifications page: 1000 apps no longer scroll\n");
        return 1;
    }
    nimbrel::bench::Rounds scrolling;
    for (int round = 0; round < 9; ++round) {
        scrolling.figure.push_back(many.scrollFramesPerSecond(30));
        scrolling.baseline.push_back(few.scrollFramesPerSecond(30));
    }
    // A limit on a rate, so the ratio is turned over: 1.2 times the time per frame is 1 / 1.2,
    // about 0.83, of the frame rate.
    ok &= nimbrel::bench::report("notifications scroll, 1000 vs 10 apps", "fps", scrolling, 1 / 1.2);
    return ok ? 0 : 1;
}
