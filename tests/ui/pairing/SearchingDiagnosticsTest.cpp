/*
 * Checks the help shown during a search, which grows as time passes without a phone found. The
 * tests move a manual clock, let the view catch up and read which texts and buttons are there. The
 * line about the network is tested by swapping the fake interfaces, which are read again on Search
 * Again or when a network change is announced. The last test builds the widget on its own, held at
 * a fixed age.
 */
#include "PairingFixture.h"
#include "ui/pairing/SearchingDiagnostics.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
namespace ps = nimbrel::pairing_state;

namespace {
// The address is a number with its first part in the top byte, so 0xC0 at the front reads 192. The
// other fields describe a working interface that carries the default route.
InterfaceAddress wifi(quint32 address, int prefix)
{
    return InterfaceAddress {.interfaceName = QStringLiteral("wlan0"), .address = address, .prefixLength = prefix,
                             .up = true, .running = true, .broadcast = true, .backedByDevice = true,
                             .carriesDefaultRoute = true};
}

const QString hint = QStringLiteral("This usually takes a few seconds.");
const QString warning = QStringLiteral("Still no phone found");
const QString wake = QStringLiteral("Wake your phone");

struct DiagnosticsFixture : PairingFixture {
    // Null whenever the view shows some other content, so it's of use only while searching.
    SearchingDiagnostics* diagnostics() const { return qobject_cast<SearchingDiagnostics*>(view->content()); }
    // Advancing the clock alone isn't enough: the turn lets the widget act on the new time before
    // a check reads it.
    void seconds(int count)
    {
        clock.advance(std::chrono::seconds(count));
        turn();
    }
    bool helpShown() const { return button(QStringLiteral("Need help connecting?")) != nullptr; }
};
} // namespace

TEST(SearchingDiagnostics, OffersMoreHelpAt6And20SecondsAndThenStopsCounting)
{
    DiagnosticsFixture f;
    f.open();
    f.setState(ps::Searching {});
    // The steps add up to 5, 6, 19 and 20 seconds, so both changes are checked just before and
    // just when they're due.
    f.seconds(5);
    EXPECT_TRUE(f.shows(hint));
    EXPECT_FALSE(f.shows(wake));
    f.seconds(1);
    EXPECT_FALSE(f.shows(hint));
    EXPECT_TRUE(f.shows(wake));
    EXPECT_TRUE(f.button(QStringLiteral("Search Again")));
    f.seconds(13);
    EXPECT_EQ(f.diagnostics()->elapsed(), 19);
    EXPECT_FALSE(f.shows(warning));
    EXPECT_FALSE(f.helpShown());
    f.seconds(1);
    EXPECT_TRUE(f.shows(warning));
    EXPECT_TRUE(f.helpShown());
    EXPECT_FALSE(f.diagnostics()->isCounting()) << "nothing changes past 20 s, so nothing wakes for it";
    f.seconds(100);
    // 120 seconds have passed by now, but the count stays where it stopped.
    EXPECT_EQ(f.diagnostics()->elapsed(), 20);
    QTest::mouseClick(f.button(QStringLiteral("Need help connecting?")), Qt::LeftButton);
    ASSERT_EQ(f.opened.size(), 1);
    EXPECT_EQ(f.opened[0].scheme(), u"mailto");
}

TEST(SearchingDiagnostics, SearchAgainStartsOverAndNamesTheNetworkOfNow)
{
    DiagnosticsFixture f;
    f.shell.interfaces = {wifi(0xC0A8011F, 24)}; // 192.168.1.31/24
    f.open();
    f.setState(ps::Searching {});
    f.seconds(30);
    EXPECT_TRUE(f.shows(QStringLiteral("This computer is on 192.168.1.x - make sure your phone is too.")));
    // Moved to another network meanwhile: Search Again names the new one.
    f.shell.interfaces = {wifi(0xAC140405, 16)}; // 172.20.4.5/16
    QTest::mouseClick(f.button(QStringLiteral("Search Again")), Qt::LeftButton);
    f.turn();
    EXPECT_TRUE(f.shows(hint));
    EXPECT_FALSE(f.shows(warning));
    // Only the button's command is counted: setting the state by hand above sent none.
    EXPECT_EQ(f.sent<device_command::StartDiscovery>(), 1);
    f.seconds(6);
    // A prefix of 16 fixes the first two parts of the address, so the other two are shown as x;
    // with 24 only the last one is.
    EXPECT_TRUE(f.shows(QStringLiteral("This computer is on 172.20.x.x - make sure your phone is too.")));
    // A network change read while the checklist shows.
    f.shell.interfaces = {wifi(0xC0A8054D, 22)}; // 192.168.5.77/22
    f.shell.paths.announce();
    f.turn();
    // A prefix of 22 ends inside the third part, so x can't stand for the rest and the network is
    // written out. Of the 5 there only the upper six bits count, which gives 4.
    EXPECT_TRUE(f.shows(QStringLiteral("This computer is on 192.168.4.0/22 - make sure your phone is too.")));
    // With no interface there's no network to name, so the line falls back to general advice.
    f.shell.interfaces = {};
    f.shell.paths.announce();
    f.turn();
    EXPECT_TRUE(f.shows(QStringLiteral("Put both devices on the same Wi-Fi network.")));
}

TEST(SearchingDiagnostics, AFixedStageNeverCounts)
{
    nimbrel::testing::ManualClock clock;
    PairingFixture f;
    int searches = 0;
    // The override of 25 seconds lies past the last change at 20. Search Again still calls back,
    // but can't start the age over.
    SearchingDiagnostics fixed(f.theme, {.clock = clock, .network = [] { return std::nullopt; },
                                         .onSearchAgain = [&] { ++searches; }, .onHelp = [] {},
                                         .elapsedOverride = 25});
    fixed.show();
    EXPECT_FALSE(fixed.isCounting());
    EXPECT_EQ(fixed.elapsed(), 25);
    for (QAbstractButton* b : fixed.findChildren<QAbstractButton*>())
        if (b->accessibleName() == u"Search Again")
            b->click();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(fixed.elapsed(), 25);
}
