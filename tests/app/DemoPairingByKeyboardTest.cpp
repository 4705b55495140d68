#include "ProgramFixture.h"
#include "ScreenReader.h"
#include "XKeyboard.h"

#include "model/AppSection.h"
#include "model/BusNames.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using nimbrel::testing::pressKeys;
using nimbrel::testing::ProgramFixture;
using nimbrel::testing::ScreenReader;

namespace nimbrel {
namespace {

using Nodes = QList<ScreenReader::Node>;

using testing::shows;

// The real program on the demo phone, driven by keys typed on its display
// and read as a screen reader reads it: the second demo phone, chosen from
// the found list, fills every section and answers on the bus.
TEST(DemoPairingByKeyboard, TheFoundListPairsADemoPhoneThatThenFillsEverySection)
{
    ProgramFixture program;
    ASSERT_TRUE(program.ready());
    ScreenReader reader(program.client(), program.busAddress());
    ASSERT_TRUE(reader.ready());
    const std::optional<qint64> started = program.startDemo();
    ASSERT_TRUE(started);
    const qint64 pid = *started;

    // The demo opens on the search, which finds both its phones with their makers.
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Galaxy S24")); }))
        << qPrintable(program.firstErrors());
    for (const QString& text : {QStringLiteral("Pixel 8"), QStringLiteral("Google"), QStringLiteral("Samsung")})
        EXPECT_TRUE(shows(reader.last(), text)) << qPrintable(text);
    EXPECT_TRUE(shows(reader.last(), QStringLiteral("No phone paired.  Pair a device.")));

    ASSERT_TRUE(nimbrel::testing::focusWindowTitled(QStringLiteral("Nimbrel")));
    // The pane holds the keyboard: its first Tab reaches the list, which tells how to use it.
    ASSERT_TRUE(pressKeys({QStringLiteral("Tab")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == u"Found devices"; }))
        << qPrintable(ScreenReader::focusedName(reader.last()));
    const auto list = ScreenReader::named(reader.last(), QStringLiteral("Found devices"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->description, u"Up and Down Arrow move along the found devices.  Space chooses the one shown.");
    ASSERT_TRUE(pressKeys({QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
        return shows(nodes, QStringLiteral("Pair with Galaxy S24?")) && ScreenReader::focusedName(nodes) == u"Pair";
    }));
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) { return shows(nodes, QStringLiteral("Paired with Galaxy S24")); }));

    // Continue goes on to the phone's messages; every section then shows the paired phone.
    ASSERT_TRUE(pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(pid, [](const Nodes& nodes) {
        return !shows(nodes, QStringLiteral("Paired with Galaxy S24"))
            && ScreenReader::named(nodes, appSectionTitle(AppSection::messages), ScreenReader::labelRole);
    }));
    for (const AppSection section : sidebarOrderedSections()) {
        const QString title = appSectionTitle(section);
        ASSERT_TRUE(pressKeys({QStringLiteral("ctrl+%1").arg(*appSectionCommandKey(section))}));
        EXPECT_TRUE(reader.waitUntil(pid, [&](const Nodes& nodes) {
            return ScreenReader::named(nodes, title, ScreenReader::labelRole).has_value();
        })) << qPrintable(title);
        const Nodes& shown = reader.last();
        EXPECT_FALSE(shows(shown, QStringLiteral("No phone paired"))) << qPrintable(title);
        EXPECT_FALSE(shows(shown, QStringLiteral("Pair a Phone"))) << qPrintable(title);
        EXPECT_FALSE(shows(shown, QStringLiteral("Pair a Device"))) << qPrintable(title);
        EXPECT_TRUE(shows(shown, QStringLiteral("Galaxy S24, Connected, battery 64 percent.  Open pairing.")))
            << qPrintable(title);
        EXPECT_TRUE(shows(shown, QStringLiteral("Phone battery: 64%. Charging."))) << qPrintable(title);
    }

    const QDBusMessage battery = program.call(bus_names::phoneInterface, QStringLiteral("GetPhoneBattery"), {}, 10s);
    ASSERT_EQ(battery.arguments().size(), 2) << qPrintable(battery.errorMessage());
    EXPECT_EQ(battery.arguments()[0].toInt(), 64);
    EXPECT_EQ(battery.arguments()[1].toString(), u"Your phone's battery is at 64% and charging.");
}

} // namespace
} // namespace nimbrel
