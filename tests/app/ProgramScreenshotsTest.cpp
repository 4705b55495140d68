#include "Desktop.h"
#include "ProgramFixture.h"
#include "SchemePortal.h"

#include "base/Settings.h"
#include "support/Pixels.h"
#include "support/Waiting.h"
#include "support/WindowManagerReady.h"
#include "ui/kit/AppearanceKeys.h"

#include <QDBusAbstractAdaptor>
#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;
using nimbrel::testing::ProgramFixture;
using nimbrel::testing::SchemePortal;

namespace nimbrel {
namespace {

struct Look {
    const char* name;
    bool dark;
    bool gradient;
};

class ProgramScreenshots : public ::testing::TestWithParam<Look> {};

// The real program on the demo phone under a window manager, with a tray
// host and the desktop's scheme on the bus, as a person would see it.
TEST_P(ProgramScreenshots, TheMainWindowOnTheDemoPhone)
{
    const Look look = GetParam();
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    SchemePortal portal(look.dark);
    ASSERT_TRUE(program.client().registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                                QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(program.client().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    ASSERT_TRUE(program.client().registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
    program.setTransportPreference(QStringLiteral("demo"));
    {
        Settings settings(program.configFile());
        settings.setFlag(appearance_keys::gradientEnabled(), look.gradient);
    }
    // A window mapped before the window manager runs is taken over later and may stay unpainted.
    QProcess windowManager;
    windowManager.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(windowManager.waitForStarted());
    ASSERT_TRUE(nimbrel::testing::waitForWindowManager());

    program.start();
    ASSERT_TRUE(program.ownerPid());
    std::optional<QRect> frame;
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return (frame = testing::frameOf(QStringLiteral("Nimbrel"))).has_value(); }, nimbrel::testing::patience));
    // The first paint and the demo's selection are over once the picture
    // has more than one colour and its sidebar holds still between two looks
    // (the pane may hold a spinner, which never does).
    const auto grab = [&] {
        frame = testing::frameOf(QStringLiteral("Nimbrel"));
        return frame ? QGuiApplication::primaryScreen()
                           ->grabWindow(0, frame->x(), frame->y(), frame->width(), frame->height())
                           .toImage()
                     : QImage();
    };
    QImage shot = grab();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] {
        nimbrel::testing::spinUntil([] { return false; }, 200ms);
        QImage again = grab();
        const QRect sidebar(0, 0, std::min(200, again.width()), again.height());
        const bool settled = !again.isNull() && again.size() == shot.size() && again.copy(sidebar) == shot.copy(sidebar) &&
                             again.pixel(0, 0) != again.pixel(again.width() / 2, again.height() / 2);
        shot = std::move(again);
        return settled;
    }, nimbrel::testing::patience));
    ASSERT_TRUE(frame);
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    ASSERT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("program-%1.png").arg(QLatin1String(look.name)))));

    // The window keeps at least its smallest size, is painted, and its content follows the scheme.
    EXPECT_GE(frame->width(), 658);
    QSet<QRgb> sidebarColours;
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width() / 4; x += 2)
            sidebarColours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(sidebarColours.size(), 20) << "the sidebar shows no text";
    const QColor sidebar = shot.pixelColor(frame->width() / 8, frame->height() - 40);
    EXPECT_EQ(sidebar.lightness() < 128, look.dark) << qPrintable(sidebar.name());

    windowManager.kill();
    windowManager.waitForFinished();
}

INSTANTIATE_TEST_SUITE_P(Looks, ProgramScreenshots,
                         ::testing::Values(Look {"light", false, false}, Look {"light-gradient", false, true},
                                           Look {"dark", true, false}, Look {"dark-gradient", true, true}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace nimbrel

