#include "app/PhoneLine.h"

#include "base/Settings.h"
#include "base/ThreadHop.h"
#include "support/TempFolder.h"
#include "support/Waiting.h"
#include "transport/DeviceTransport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

// The real phone made by the network module, the module opened from where
// the build puts it: its answers cross from the module's transport on its
// thread to the program's side, and calls made before it was there reach it.
TEST(PhoneLine, TheRealPhoneFromTheNetworkModuleAnswersCallsMadeBeforeItWasThere)
{
    nimbrel::testing::TempFolder home;
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(folder, home.file(QString::fromLatin1(folder)).toLocal8Bit());
    SystemClock clock;
    Settings settings(home.file(QStringLiteral("Nimbrel.conf")));
    PhoneLine line(clock, settings, AppFolders {home.file(QStringLiteral("data")), home.file(QStringLiteral("cache"))});
    ASSERT_FALSE(line.isDemo());

    QList<DeviceEvent> events;
    QObject::connect(&line.transport(), &DeviceTransport::eventOccurred, QCoreApplication::instance(),
                     [&](const DeviceEvent& event) { events.append(event); });
    DeviceTransport* transport = &line.transport();
    bool answered = false;
    auto asking = [&]() -> QCoro::Task<> {
        co_await onThreadOf(transport, [transport] { return transport->send(device_command::RefreshPhotos {}); });
        answered = true;
    };
    auto task = asking();

    line.openNetwork();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return answered && !events.isEmpty(); }, nimbrel::testing::patience));
    // No phone is linked: the library is said to be unavailable.
    const auto* photos = std::get_if<device_event::PhotosUpdated>(&events.first());
    ASSERT_TRUE(photos);
    EXPECT_TRUE(std::holds_alternative<photo_library_status::Unavailable>(photos->library.status));
}

} // namespace
} // namespace nimbrel
