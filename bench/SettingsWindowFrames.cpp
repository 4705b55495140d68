// The settings window's first picture against a bare Qt window of the same
// size and kind of content, and the Notifications page's first picture and
// scroll frame with 1,000 known apps against 10.
#include "support/Report.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/NotificationAppPolicy.h"
#include "ui/settings/SettingsDetail.h"
#include "ui/settings/SettingsWindow.h"
#include "support/ManualClock.h"
#include "support/MockTransport.h"
#include "support/NoShell.h"
#include "support/TempFolder.h"
#include "support/ThemeFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A hub knowing `apps` notification apps, and settings windows over it.
class SettingsBench {
public:
    explicit SettingsBench(int apps)
        : hub_(ConnectionService::Collaborators {.transport = transport_,
                                                 .clock = clock_,
                                                 .settings = look_.settings,
                                                 .folders = AppFolders {folder_.file(QStringLiteral("data")),
                                                                        folder_.file(QStringLiteral("cache"))}})
        , frame_(QSize(775, 460))
    {
        for (int i = 0; i < apps; ++i)
            hub_.setNotificationPolicy(NotificationAppPolicy::hideContent, QStringLiteral("App %1").arg(i, 4, 10, QChar(u'0')));
        QCoreApplication::processEvents();
    }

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
        QCoreApplication::processEvents();
        window->render(&frame_);
        const double took = millisecondsSince(start);
        window.reset();
        QCoreApplication::processEvents();
        return took;
    }
    // A window held open for scrolling.
    void openOn(SettingsTab tab)
    {
        window_ = make();
        window_->select(tab);
        QCoreApplication::processEvents();
        window_->render(&frame_);
    }
    bool scrolls() const { return window_->detail()->verticalScrollBar()->maximum() > 400; }
    double scrollFramesPerSecond(int frames)
    {
        QScrollBar* bar = window_->detail()->verticalScrollBar();
        const auto start = Clock::now();
        for (int i = 0; i < frames; ++i) {
            bar->setValue((i % 2) ? 0 : 40); // within the top, where both pages have rows
            QCoreApplication::processEvents();
            window_->render(&frame_);
        }
        return frames / (millisecondsSince(start) / 1000);
    }

private:
    testing::TempFolder folder_;
    testing::ThemeFixture look_;
    testing::ManualClock clock_;
    testing::MockTransport transport_;
    ConnectionService hub_;
    testing::NoShell shell_;
    std::unique_ptr<SettingsWindow> window_;
    QPixmap frame_;
};

// Stock Qt: a sidebar of five buttons and a scrolling column of rows with switches.
double bareWindowFirstPicture(QPixmap& frame)
{
    const auto start = Clock::now();
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(775, 460);
    auto* columns = new QHBoxLayout(window.get());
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
    QCoreApplication::processEvents();
    window->render(&frame);
    const double took = millisecondsSince(start);
    window.reset();
    QCoreApplication::processEvents();
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = true;

    SettingsBench few(10);
    QPixmap bareFrame(775, 460);
    few.firstPicture(SettingsTab::appearance);
    bareWindowFirstPicture(bareFrame);
    nimbrel::bench::Rounds open;
    for (int round = 0; round < 9; ++round) {
        open.figure.push_back(few.firstPicture(SettingsTab::appearance));
        open.baseline.push_back(bareWindowFirstPicture(bareFrame));
    }
    ok &= nimbrel::bench::reportAtMost("settings window first picture vs bare", "ms", open, 1.5);

    SettingsBench many(1000);
    nimbrel::bench::Rounds notifications;
    for (int round = 0; round < 5; ++round) {
        notifications.figure.push_back(many.firstPicture(SettingsTab::notifications));
        notifications.baseline.push_back(few.firstPicture(SettingsTab::notifications));
    }
    ok &= nimbrel::bench::reportAtMost("notifications page, 1000 vs 10 apps", "ms", notifications, 1.5);

    many.openOn(SettingsTab::notifications);
    few.openOn(SettingsTab::notifications);
    if (!many.scrolls()) {
        std::fprintf(stderr, "notifications page: 1000 apps no longer scroll\n");
        return 1;
    }
    nimbrel::bench::Rounds scrolling;
    for (int round = 0; round < 9; ++round) {
        scrolling.figure.push_back(many.scrollFramesPerSecond(30));
        scrolling.baseline.push_back(few.scrollFramesPerSecond(30));
    }
    ok &= nimbrel::bench::report("notifications scroll, 1000 vs 10 apps", "fps", scrolling, 1 / 1.2);
    return ok ? 0 : 1;
}
