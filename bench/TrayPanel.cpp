// From a click on the tray icon to the panel's first picture, on the demo
// phone's data: warm (the panel made before and reopened), on the first open
// (the panel made and measured while the program idled after its start), and
// on a click within that second (the panel made by the click), each against a
// bare popup of the same size holding a plain label for each run of text the
// panel draws, whether a label of its own or painted, made by its click. Each
// label holds that run in the face it is drawn in, so that both shape and draw
// the same text. Beside each, the same figure against an empty popup of that
// size.
#include "support/Report.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "platform/TrayHostPresence.h"
#include "transport/DemoWorld.h"
#include "ui/kit/AppearanceModel.h"
#include "ui/kit/SystemAppearance.h"
#include "ui/menubar/MenuBarController.h"
#include "ui/menubar/MenuBarPanel.h"
#include "support/DrawnTexts.h"
#include "support/ManualClock.h"
#include "support/MockTransport.h"
#include "support/NoShell.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

namespace {

using namespace nimbrel;
using Clock = std::chrono::steady_clock;

struct Hosts final : TrayHostPresence {
    Hosts() { setPresent(true); }
};

class TrayFigure {
public:
    TrayFigure()
        : hub_(ConnectionService::Collaborators {.transport = transport_,
                                                 .clock = clock_,
                                                 .settings = settings_,
                                                 .folders = AppFolders {folder_.file(QStringLiteral("data")),
                                                                        folder_.file(QStringLiteral("cache"))}})
    {
        const DemoWorld world = DemoWorld::fresh(clock_);
        DeviceStatus phone;
        phone.id = QStringLiteral("0123456789abcdef0123456789abcdef");
        phone.name = QStringLiteral("Pixel");
        hub_.handleEvent(device_event::PairingAccepted {phone});
        hub_.handleEvent(device_event::ReachabilityChanged {true});
        hub_.handleEvent(device_event::NotificationsUpdated {world.notifications});
        hub_.handleEvent(device_event::MessagesUpdated {world.threads});
        hub_.handleEvent(device_event::CallsUpdated {world.telephony});
        remake();
    }
    void remake()
    {
        tray_.reset();
        tray_ = std::make_unique<MenuBarController>(MenuBarController::Collaborators {
            .hub = hub_, .settings = observed_, .appearance = appearance_, .shell = shell_, .trayHosts = hosts_,
            .pointer = [] { return QPoint(600, 790); }});
        tray_->start();
    }
    // The second after the start passes with nothing else to do.
    void settle()
    {
        clock_.advance(MenuBarController::prepareDelay);
        QCoreApplication::processEvents();
    }
    // Click to picture, in milliseconds.
    double open()
    {
        const auto start = Clock::now();
        tray_->iconClicked();
        QCoreApplication::processEvents();
        QPixmap picture(tray_->panel()->size());
        tray_->panel()->render(&picture);
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        tray_->closePanel();
        QCoreApplication::processEvents();
        return took.count();
    }
    QSize size() const { return tray_->panel()->size(); }
    QList<testing::DrawnRun> runsDrawn()
    {
        tray_->iconClicked();
        QCoreApplication::processEvents();
        const QList<testing::DrawnRun> runs = testing::runsDrawn(*tray_->panel());
        tray_->closePanel();
        QCoreApplication::processEvents();
        return runs;
    }

private:
    testing::TempFolder folder_;
    testing::ManualClock clock_;
    Settings settings_ {folder_.file(QStringLiteral("Nimbrel.conf"))};
    ObservedSettings observed_ {settings_};
    SystemAppearance system_ {nullptr};
    AppearanceModel appearance_ {observed_, system_};
    testing::MockTransport transport_;
    ConnectionService hub_;
    testing::NoShell shell_;
    Hosts hosts_;
    std::unique_ptr<MenuBarController> tray_;
};

// A bare popup of that size with a label for each run, made anew or kept.
class BarePopup {
public:
    BarePopup(QSize size, QList<testing::DrawnRun> runs) : size_(size), runs_(std::move(runs)) {}
    double open(bool fresh)
    {
        if (fresh)
            popup_.reset(); // the panel's old one goes before its click too
        const auto start = Clock::now();
        if (!popup_) {
            popup_ = std::make_unique<QWidget>(nullptr, Qt::Popup);
            auto* stack = new QVBoxLayout(popup_.get());
            for (const testing::DrawnRun& run : runs_) {
                auto* label = new QLabel(run.text);
                label->setFont(run.font);
                stack->addWidget(label);
            }
            popup_->resize(size_);
        }
        popup_->show();
        QCoreApplication::processEvents();
        QPixmap picture(size_);
        popup_->render(&picture);
        const std::chrono::duration<double, std::milli> took = Clock::now() - start;
        popup_->hide();
        QCoreApplication::processEvents();
        return took.count();
    }

private:
    QSize size_;
    QList<testing::DrawnRun> runs_;
    std::unique_ptr<QWidget> popup_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false"); // the offscreen windows' masks and grabs
    QApplication app(argc, argv);
    TrayFigure figure;
    figure.open();
    BarePopup bare(figure.size(), figure.runsDrawn());
    BarePopup empty(figure.size(), {});
    nimbrel::bench::Rounds warm, warmEmpty;
    nimbrel::bench::Rounds first, firstEmpty, atOnce, atOnceEmpty;
    for (int round = 0; round < 15; ++round) {
        warm.figure.push_back(figure.open());
        warm.baseline.push_back(bare.open(false));
        warmEmpty.figure.push_back(warm.figure.back());
        warmEmpty.baseline.push_back(empty.open(false));
        figure.remake();
        figure.settle();
        first.figure.push_back(figure.open());
        first.baseline.push_back(bare.open(true));
        firstEmpty.figure.push_back(first.figure.back());
        firstEmpty.baseline.push_back(empty.open(true));
        figure.remake();
        atOnce.figure.push_back(figure.open());
        atOnce.baseline.push_back(bare.open(true));
        atOnceEmpty.figure.push_back(atOnce.figure.back());
        atOnceEmpty.baseline.push_back(empty.open(true));
    }
    const bool warmOk = nimbrel::bench::reportAtMost("tray click to panel picture, warm", "ms", warm, 1.5);
    nimbrel::bench::reportBeside("  against an empty popup", "ms", warmEmpty);
    const bool firstOk = nimbrel::bench::reportAtMost("tray click to panel picture, first open", "ms", first, 1.5);
    nimbrel::bench::reportBeside("  against an empty popup", "ms", firstEmpty);
    nimbrel::bench::reportBeside("the same within a second of the start", "ms", atOnce);
    nimbrel::bench::reportBeside("  against an empty popup", "ms", atOnceEmpty);
    return warmOk && firstOk ? 0 : 1;
}
