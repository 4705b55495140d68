// The frame that shows a newly arrived notification: the hub takes the new
// list and the Notifications pane paints, with 500 listed against 5. Only
// the rows in sight are built, so the long list should cost the same. The
// pane is short enough that five rows overflow it: both lists then paint the
// same rows and a scroll bar, and only the length differs.
#include "support/Report.h"

#include "base/ObservedSettings.h"
#include "base/Worker.h"
#include "hub/ConnectionService.h"
#include "ui/kit/ImageCache.h"
#include "ui/panes/NotificationsPane.h"
#include "support/ManualClock.h"
#include "support/NoShell.h"
#include "support/MockTransport.h"
#include "support/TempFolder.h"
#include "support/ThemeFixture.h"

#include <QApplication>
#include <QPixmap>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using namespace nimbrel;


// One pane over a hub holding `count` notifications; each frame a new one
// arrives at the top and the oldest goes, so the count stays.
class NotificationFrames {
public:
    explicit NotificationFrames(int count)
        : hub_(ConnectionService::Collaborators {.transport = transport_,
                                                 .clock = clock_,
                                                 .settings = look_.settings,
                                                 .folders = AppFolders {folder_.file(QStringLiteral("data")),
                                                                        folder_.file(QStringLiteral("cache"))}})
        , frame_(QSize(520, 400))
    {
        DeviceStatus phone;
        phone.id = QStringLiteral("0123456789abcdef0123456789abcdef");
        phone.name = QStringLiteral("Pixel");
        hub_.handleEvent(device_event::PairingAccepted {phone});
        hub_.handleEvent(device_event::ReachabilityChanged {true});
        for (int i = 0; i < count; ++i)
            listed_.append(next());
        hub_.handleEvent(device_event::NotificationsUpdated {listed_});
        pane_ = std::make_unique<NotificationsPane>(PaneContext {.theme = look_.theme,
                                                                 .hub = hub_,
                                                                 .images = images_,
                                                                 .worker = worker_,
                                                                 .settings = observed_,
                                                                 .shell = shell_,
                                                                 .pairDevice = [] {},
                                                                 .exploreDemo = {},
                                                                 .openLink = [](const QUrl&) { return true; }});
        pane_->resize(frame_.size());
        QCoreApplication::processEvents();
        pane_->render(&frame_);
    }

    bool fillsView() const { return pane_->list() && pane_->list()->contentHeight() > pane_->list()->viewport()->height(); }

    double framesPerSecond(int frames)
    {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) {
            listed_.prepend(next());
            listed_.removeLast();
            hub_.handleEvent(device_event::NotificationsUpdated {listed_});
            QCoreApplication::processEvents(); // the bindings run, the rows follow
            pane_->render(&frame_);
        }
        QCoreApplication::processEvents(); // rows that left are deleted
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        return frames / took.count();
    }

private:
    PhoneNotification next()
    {
        PhoneNotification n;
        n.id = QStringLiteral("n%1").arg(serial_++);
        n.appName = QStringLiteral("Chat");
        n.appSymbol = QStringLiteral("message.fill");
        n.title = QStringLiteral("Ann %1").arg(serial_);
        n.body = QStringLiteral("Running ten minutes late, save me a seat!");
        n.actions = {QStringLiteral("Mark as read")};
        n.replyId = QStringLiteral("r");
        n.receivedAt = clock_.now();
        return n;
    }

    testing::TempFolder folder_;
    testing::ThemeFixture look_;
    testing::ManualClock clock_;
    testing::MockTransport transport_;
    ConnectionService hub_;
    ObservedSettings observed_ {look_.settings};
    testing::NoShell shell_;
    ImageCache images_;
    Worker worker_;
    QList<PhoneNotification> listed_;
    std::unique_ptr<NotificationsPane> pane_;
    QPixmap frame_;
    int serial_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    NotificationFrames figure(500);
    NotificationFrames baseline(5);
    if (!figure.fillsView() || !baseline.fillsView()) {
        std::fprintf(stderr, "new notification frame: five rows no longer fill the pane\n");
        return 1;
    }
    figure.framesPerSecond(20);
    baseline.framesPerSecond(20);
    nimbrel::bench::Rounds rounds;
    for (int round = 0; round < 9; ++round) {
        rounds.figure.push_back(figure.framesPerSecond(60));
        rounds.baseline.push_back(baseline.framesPerSecond(60));
    }
    return nimbrel::bench::report("new notification frame, 500 vs 5 listed", "fps", rounds, 1 / 1.2) ? 0 : 1;
}
