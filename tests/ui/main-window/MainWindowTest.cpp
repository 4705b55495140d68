// The main window over a hub on a stand-in transport: its navigation, the
// incoming URLs, the toasts and the hub's reactions.
#include "model/FileShareProgress.h"
#include "model/IncomingCallPresentationMode.h"
#include "model/MessageTextScale.h"
#include "model/TransportPreference.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AlertCard.h"
#include "ui/kit/ConsolePane.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/DeviceCard.h"
#include "ui/main-window/FolderPrompt.h"
#include "ui/main-window/SectionCommands.h"
#include "ui/main-window/Sidebar.h"
#include "ui/main-window/StatusRail.h"
#include "ui/main-window/Toasts.h"
#include "ui/pairing/PairingView.h"
#include "WindowFixture.h"
#include "support/ActiveWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using nimbrel::testing::WindowFixture;
namespace event = device_event;

namespace {
// The header of the pane shown now, or null if it has none. A change of section replaces the pane,
// so ask again after each one and don't keep the pointer.
ConsolePaneHeader* paneHeader(RootView& root)
{
    return root.pane()->findChild<ConsolePaneHeader*>();
}

// Presses and releases in the middle of the widget. The widget must not be null, so tests assert
// what they looked up first.
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QRect(widget->rect()).center());
}

// Counts the commands holding the given alternative. The list grows through the whole test, so
// callers compare totals and not what was added since the last check.
template <typename Command>
qsizetype countOf(const QList<DeviceCommand>& commands)
{
    return std::count_if(commands.begin(), commands.end(),
                         [](const DeviceCommand& c) { return std::holds_alternative<Command>(c); });
}
} // namespace

TEST(MainWindow, OpensOnMessagesWithoutAPhoneAtItsMinimumSize)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    EXPECT_EQ(window.objectName(), u"main");
    EXPECT_EQ(window.minimumSize(), QSize(658, 32 + 390));
    // Only the width opens at its minimum: the height of 460 is above the least one, 422.
    EXPECT_EQ(window.size(), QSize(658, 460));
    EXPECT_EQ(f.root().sidebar()->width(), 200);
    EXPECT_EQ(f.root().rail()->width(), 56);
    EXPECT_EQ(f.state().selection.peek(), AppSection::messages);
    EXPECT_EQ(paneHeader(f.root())->titleLabel()->text(), u"Messages");
    EXPECT_EQ(window.menuButton()->accessibleName(), u"Menu");
    // No phone: the pane offers pairing and the demo; pairing selects Pairing.
    ActionButton* pair = f.root().pane()->findChild<ActionButton*>();
    // Stops here if the pane has no such button, since the next lines go through the pointer.
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->accessibleName(), u"Pair a Device");
    click(pair);
    // The pane is replaced on a turn of the event loop, so the header is read only after it.
    f.turn();
    EXPECT_EQ(f.state().selection.peek(), AppSection::pairing);
    EXPECT_EQ(paneHeader(f.root())->titleLabel()->text(), u"Pairing");
    // Outside the demo a pane offers it: that stores the choice and starts the program again.
    f.state().select(AppSection::calls);
    f.turn();
    IconButton* demo = nullptr;
    // Several icon buttons may be in the pane, so the one wanted is picked by its accessible name;
    // without a match the pointer stays null.
    for (IconButton* button : f.root().pane()->findChildren<IconButton*>())
        demo = button->accessibleName() == u"Explore a Demo Device" ? button : demo;
    ASSERT_TRUE(demo);
    click(demo);
    EXPECT_EQ(f.settings.text(transportPreferenceKey), u"demo");
    // The fixture's shell counts the relaunch and does not carry it out, so the test goes on in
    // the same process.
    EXPECT_EQ(f.shell.relaunched, 1);
    // Activation happened on show, once.
    EXPECT_EQ(countOf<device_command::RestorePairing>(f.transport.sentCommands), 1);
}

// Tab walks the window as it reads: the sidebar, then the pane, then the
// rail, also after the pane was made again for another section, or made its
// content again for a new pairing state.
namespace {
// Needs an active window, because each Tab is sent to the widget holding the focus at that moment.
void expectTabWalksTheSidebarThenThePaneThenTheRail(WindowFixture& f)
{
    RootView& root = f.root();
    // Columns are numbered in reading order: 0 for the sidebar, 2 for the rail and 1 for whatever
    // else is asked about, which is the pane.
    const auto column = [&](const QWidget* widget) {
        return root.sidebar()->isAncestorOf(widget) ? 0 : root.rail()->isAncestorOf(widget) ? 2 : 1;
    };
    root.setFocus(Qt::OtherFocusReason);
    // Two rounds of the window's stops, by column; one round read from the
    // sidebar's first stop on.
    QList<int> seen;
    // Sixty steps are meant to cover more than one round. Stops outside the root view are passed
    // over and not recorded.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (root.isAncestorOf(QApplication::focusWidget()))
            seen.append(column(QApplication::focusWidget()));
    }
    // The first sidebar stop after a rail stop begins a round. Seen as 1 2 0 0 1 2 0 0 1 2, the
    // walk starts at index 2.
    const qsizetype start = seen.indexOf(0, seen.indexOf(2));
    ASSERT_GE(start, 0);
    QList<int> walked = seen.mid(start);
    // Cuts where the sidebar comes round again, so 0 0 1 2 0 0 1 2 becomes 0 0 1 2. If it doesn't
    // come again, indexOf gives -1 and mid() keeps the rest.
    walked = walked.mid(0, walked.indexOf(0, walked.indexOf(2)));
    ASSERT_FALSE(walked.isEmpty());
    // In a sorted round no column is returned to: 0 0 1 2 passes and 0 1 0 2 fails. A round
    // missing a column is sorted too, which is why the next check is needed.
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end())) << ::testing::PrintToString(std::vector<int>(walked.begin(), walked.end()));
    EXPECT_TRUE(walked.contains(0) && walked.contains(1) && walked.contains(2)) << "each column has a stop";
}
} // namespace

TEST(MainWindow, TabWalksTheSidebarThenThePaneThenTheRail)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    // Changing the section makes the pane again, so the walk runs over widgets created later than
    // the rail's.
    f.state().select(AppSection::calls);
    f.turn();
    expectTabWalksTheSidebarThenThePaneThenTheRail(f);
}

TEST(MainWindow, TabWalksTheWindowInOrderAfterThePairingPaneMadeItsContentAgain)
{
    WindowFixture f;
    // Set before open(), because the window picks its first pane while it is being built.
    f.demo = true;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    ASSERT_TRUE(qobject_cast<PairingView*>(f.root().pane()));
    // A found device moves the pane to another pairing state, which makes its content again. The
    // new widgets must take their place between the sidebar and the rail, not at the end of the
    // Tab order.
    f.hub->pairing().setState(pairing_state::Searching {{DiscoveredDevice {QStringLiteral("a"), QStringLiteral("Pixel 8"),
                                                                            QStringLiteral("Google")}}});
    f.turn();
    expectTabWalksTheSidebarThenThePaneThenTheRail(f);

    // Holding the keyboard itself, as at the demo's start, the pane's first Tab reaches the list.
    f.root().pane()->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Without any focused widget the next line would go through a null pointer.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Found devices");
}

// Pressed from the keyboard, the device card opens Pairing with the keyboard in it; a click leaves the keyboard be.
TEST(MainWindow, TheDeviceCardPressedFromTheKeyboardMovesTheKeyboardIntoPairing)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    DeviceCard* card = f.root().sidebar()->card();
    // The mouse half comes first: Pairing opens, but the focus must not be inside the new pane.
    QTest::mouseClick(card, Qt::LeftButton);
    f.turn();
    ASSERT_EQ(f.state().selection.peek(), AppSection::pairing);
    EXPECT_FALSE(f.root().pane()->isAncestorOf(QApplication::focusWidget()));

    // Back to another section, so that the key press has a change to make.
    f.state().select(AppSection::calls);
    f.turn();
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Space);
    // The selection changes, the pane is replaced and the focus moves in, not necessarily in one
    // step. All three are awaited together, so that a focus still in the old pane doesn't count.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] {
        return f.state().selection.peek() == AppSection::pairing && qobject_cast<PairingView*>(f.root().pane())
            && f.root().pane()->isAncestorOf(QApplication::focusWidget());
    }, nimbrel::testing::patience));
}

TEST(MainWindow, TheDemoOpensOnPairingOnceAndLeavesLaterChoicesAlone)
{
    WindowFixture f;
    f.demo = true;
    MainWindow& window = f.open();
    // Built with the window, so that its first picture shows Pairing, not another pane replaced after it.
    EXPECT_NE(qobject_cast<PairingView*>(f.root().pane()), nullptr);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    EXPECT_EQ(f.state().selection.peek(), AppSection::pairing);
    // Discovery is started by opening on Pairing, and counted again after the second show below.
    EXPECT_EQ(countOf<device_command::StartDiscovery>(f.transport.sentCommands), 1);
    // In the demo no pane offers the demo again.
    EXPECT_TRUE(f.root().pane()->findChildren<IconButton*>().isEmpty());
    f.state().goToSection(AppSection::calls);
    // Hiding and showing repeats the show event: what the demo does at its start must not be
    // repeated with it, or the user would be pulled from Calls back to Pairing.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    f.turn();
    EXPECT_EQ(f.state().selection.peek(), AppSection::calls);
    EXPECT_EQ(countOf<device_command::StartDiscovery>(f.transport.sentCommands), 1);
}

TEST(MainWindow, ChoosingMessagesAgainResetsItsPaneAndASectionAskedForIsShownAtOnce)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    Sidebar* sidebar = f.root().sidebar();
    // Messages is already selected when the window opens, so this click is a second choice and
    // raises the token from 0 to 1.
    click(sidebar->row(AppSection::messages));
    EXPECT_EQ(f.state().messagesResetToken.peek(), 1);
    click(sidebar->row(AppSection::files));
    click(sidebar->row(AppSection::messages));
    EXPECT_EQ(f.state().messagesResetToken.peek(), 1) << "from another section Messages is only selected";
    click(sidebar->card());
    f.turn();
    EXPECT_EQ(f.state().selection.peek(), AppSection::pairing);
    for (AppSection section : sidebarOrderedSections())
        EXPECT_FALSE(sidebar->row(section)->isSelected()) << "Pairing lights no row";

    // While the window is on screen, a section asked for (the tray's "pair" button) applies now.
    window.showSection(AppSection::contacts);
    // Checked without a turn in between: the selection changes within showSection(), while the
    // pane and its header follow on the next turn.
    EXPECT_EQ(f.state().selection.peek(), AppSection::contacts);
    f.turn();
    EXPECT_EQ(paneHeader(f.root())->titleLabel()->text(), u"Contacts");
    EXPECT_TRUE(sidebar->row(AppSection::contacts)->isSelected());
}

TEST(MainWindow, IncomingUrlsOpenAPrefilledSheetOrShareWithThePhone)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    // Starting from Photos makes the switch to Messages visible.
    f.state().select(AppSection::photos);
    // The number and the body arrive percent encoded, so %20 has to come out as a space.
    window.openIncomingUrl(QStringLiteral("sms:+1555?body=hi%20there"));
    EXPECT_EQ(f.state().selection.peek(), AppSection::messages);
    ASSERT_TRUE(f.state().composeSheet.peek());
    EXPECT_EQ(f.state().composeSheet.peek()->recipient, u"+1555");
    EXPECT_EQ(f.state().composeSheet.peek()->body, u"hi there");
    EXPECT_FALSE(f.state().composeSheet.peek()->fromCallLink);
    f.turn();
    ASSERT_TRUE(f.root().sheet());
    // Kept to tell the next link's sheet from this one, which is still open when that link
    // arrives.
    const QUuid first = f.state().composeSheet.peek()->id;

    window.openIncomingUrl(QStringLiteral("tel:+1%20555"));
    ASSERT_TRUE(f.state().composeSheet.peek());
    EXPECT_NE(f.state().composeSheet.peek()->id, first) << "every link is a new sheet";
    EXPECT_EQ(f.state().composeSheet.peek()->recipient, u"+1 555");
    EXPECT_TRUE(f.state().composeSheet.peek()->body.isEmpty());
    // Tells a sheet opened by a tel link from one opened by an sms link, which leaves this false.
    EXPECT_TRUE(f.state().composeSheet.peek()->fromCallLink);
    f.state().composeSheetDismissed();
    f.turn();
    EXPECT_FALSE(f.root().sheet());

    f.pair(); // a share needs a paired phone
    // Files is selected so that the last check can show that sharing neither changes the section
    // nor opens a sheet.
    f.state().select(AppSection::files);
    window.openIncomingUrl(QStringLiteral("nimbrel://share?url=https%3A%2F%2Fexample.org%2Fa"));
    // Two addresses that must send nothing: a web address that is not wrapped in a share link, and
    // a share link carrying a text but no url.
    window.openIncomingUrl(QStringLiteral("https://example.org/b"));
    window.openIncomingUrl(QStringLiteral("NIMBREL://share?text=x"));
    f.turn();
    ASSERT_EQ(f.transport.sentShares.size(), 1) << "only the share link reaches the phone";
    // The shared address is decoded too: %3A and %2F come out as a colon and slashes.
    EXPECT_EQ(f.transport.sentShares[0], (ShareTarget {ShareTarget::Kind::url, u"https://example.org/a"_s}));
    EXPECT_FALSE(f.state().composeSheet.peek());
    EXPECT_EQ(f.state().selection.peek(), AppSection::files);
}

TEST(MainWindow, TheSheetLeavesTheUserWhereTheMessageWasStarted)
{
    WindowFixture f;
    f.open();
    struct Case {
        bool fromContacts;
        bool sent;
        AppSection after;
    };
    // A message begun in Contacts and given up returns there. Once sent, it leads to Messages, and
    // one begun as a new message ends there even unsent.
    for (const Case c : {Case {true, false, AppSection::contacts}, Case {true, true, AppSection::messages},
                         Case {false, false, AppSection::messages}}) {
        // Each case starts from Contacts, whatever section the one before ended on.
        f.state().select(AppSection::contacts);
        if (c.fromContacts)
            f.state().composeFromContacts(QStringLiteral("555"));
        else
            f.state().composeNewMessage();
        EXPECT_EQ(f.state().selection.peek(), AppSection::contacts) << "opening changes no section";
        if (c.sent)
            f.state().composeSent();
        // Sending is reported before the sheet goes, so by the dismissal it is known whether to
        // return to Contacts.
        f.state().composeSheetDismissed();
        EXPECT_EQ(f.state().selection.peek(), c.after) << c.fromContacts << c.sent;
    }
}

TEST(MainWindow, TheMenuFollowsTheWindowAndTheTextScaleSteps)
{
    WindowFixture f;
    // Set before the window is built, so that Settings and Quit belong to the menu from the start.
    f.shell.tray.set(false);
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    SectionCommands& commands = *window.commands();
    // Every command of the window is in the one menu, with Settings and Quit while no tray icon offers them.
    QStringList titles;
    for (QAction* item : commands.menu()->actions()) {
        if (!item->isSeparator() && item->isVisible())
            titles.append(item->text());
    }
    // The whole list is compared in order, so a command added, renamed or moved in the menu has to
    // be changed here as well.
    EXPECT_EQ(titles, (QStringList {u"New Message"_s, u"Mark as Unread"_s, u"Notifications"_s, u"Messages"_s,
                                    u"Calls"_s, u"Photos"_s, u"Media"_s, u"Clipboard"_s, u"Files"_s,
                                    u"Contacts"_s, u"Make Text Bigger"_s, u"Make Text Smaller"_s,
                                    u"Make Text Normal Size"_s, u"Nimbrel Help"_s, u"Privacy Policy"_s,
                                    u"Check for Updates\u2026"_s, u"Settings\u2026"_s, u"Quit Nimbrel"_s}));
    // The digits follow the order of the sections in the menu: Notifications is first, Photos
    // fourth and Media fifth.
    EXPECT_EQ(commands.sectionItem(AppSection::photos)->shortcut(), QKeySequence(u"Ctrl+4"_s));
    EXPECT_EQ(commands.sectionItem(AppSection::media)->shortcut(), QKeySequence(u"Ctrl+5"_s));
    // On many keyboards plus is Shift with the equals key, so both spellings must work.
    EXPECT_TRUE(commands.textBigger()->shortcuts().contains(QKeySequence(u"Ctrl+="_s)));
    EXPECT_TRUE(commands.textBigger()->shortcuts().contains(QKeySequence(u"Ctrl++"_s)));
    EXPECT_EQ(commands.readToggle()->shortcuts().size(), 2);
    // Qt shows the first shortcut of an action in the menu, so the order of the two matters.
    EXPECT_EQ(commands.readToggle()->shortcuts().first(), QKeySequence(u"Ctrl+Shift+U"_s));

    // Offline: no new message, but every section may be chosen; no conversation to mark.
    EXPECT_FALSE(commands.newMessage()->isEnabled());
    EXPECT_FALSE(commands.readToggle()->isEnabled());
    EXPECT_TRUE(commands.sectionItem(AppSection::contacts)->isEnabled());
    f.pair();
    // A new message needs a phone that can be reached, so pairing is followed by this event before
    // the item is checked.
    f.apply(event::ReachabilityChanged {true});
    f.turn();
    EXPECT_TRUE(commands.newMessage()->isEnabled());

    // Ctrl+2 on Messages selects it again, which resets its pane.
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(f.state().messagesResetToken.peek(), 1);

    // A stored scale with the steps expected above and below it. No value means that the item is
    // disabled at that end.
    struct Case {
        double stored;
        std::optional<double> bigger;
        std::optional<double> smaller;
        bool normalEnabled;
    };
    const double nan = std::nan("");
    // A scale between two steps counts as the nearest: 1.2 is taken as 1.15, hence 1.3 above and
    // 1.0 below, and 1.075 as 1.0, so the normal size is off. Zero, a negative number and NaN
    // count as 1.0 as well.
    for (const Case c : {Case {1.0, 1.15, 0.85, false}, Case {1.2, 1.3, 1.0, true}, Case {1.075, 1.15, 0.85, false},
                         Case {2.0, std::nullopt, 1.75, true}, Case {0.85, 1.0, std::nullopt, true},
                         Case {0, 1.15, 0.85, false}, Case {-3, 1.15, 0.85, false}, Case {nan, 1.15, 0.85, false}}) {
        f.settings.setNumber(messageTextScaleKey, c.stored);
        // The items follow the setting on a turn of the event loop.
        f.turn();
        EXPECT_EQ(commands.textBigger()->isEnabled(), c.bigger.has_value()) << c.stored;
        EXPECT_EQ(commands.textSmaller()->isEnabled(), c.smaller.has_value()) << c.stored;
        EXPECT_EQ(commands.textNormal()->isEnabled(), c.normalEnabled) << c.stored;
        if (c.bigger) {
            commands.textBigger()->trigger();
            EXPECT_EQ(f.settings.number(messageTextScaleKey), c.bigger) << c.stored;
            // Puts the scale back, so that the smaller step starts from the case's own value and
            // not from the one just reached.
            f.settings.setNumber(messageTextScaleKey, c.stored);
        }
        if (c.smaller) {
            commands.textSmaller()->trigger();
            EXPECT_EQ(f.settings.number(messageTextScaleKey), c.smaller) << c.stored;
        }
    }
    // Off Messages the text-size items rest, whatever the scale.
    f.state().select(AppSection::calls);
    // The loop leaves 0.85 stored, where both Bigger and Normal Size are enabled on Messages. That
    // they are disabled now is therefore due to the section alone.
    f.turn();
    EXPECT_FALSE(commands.textBigger()->isEnabled());
    EXPECT_FALSE(commands.textNormal()->isEnabled());

    // While a sheet is up nothing navigates.
    f.state().composeNewMessage();
    f.turn();
    EXPECT_FALSE(commands.newMessage()->isEnabled());
    EXPECT_FALSE(commands.sectionItem(AppSection::messages)->isEnabled());
    f.state().composeSheetDismissed();
    // The folder question is state of its own, apart from the compose sheet, and has to hold back
    // navigation too.
    f.state().showReceivedFolderPrompt.set(true);
    f.turn();
    EXPECT_FALSE(commands.sectionItem(AppSection::calls)->isEnabled());

    // Triggering a disabled action does nothing in Qt, so the counts below also show that Settings
    // and Quit still work while the folder question is up.
    commands.settings()->trigger();
    commands.quit()->trigger();
    EXPECT_EQ(f.shell.settingsOpened, 1);
    EXPECT_EQ(f.shell.quits, 1);

    // A conversation published by the Messages pane names its state.
    bool toggled = false;
    // The question is taken down first, so that it cannot hold back the command tested next.
    f.state().showReceivedFolderPrompt.set(false);
    // With true the item reads Mark as Read; with no conversation it read Mark as Unread above.
    // The callback refers to a local variable, so it must not be called after this test.
    commands.setReadToggle(ConversationReadToggle {true, [&] { toggled = true; }});
    f.turn();
    EXPECT_EQ(commands.readToggle()->text(), u"Mark as Read");
    commands.readToggle()->trigger();
    EXPECT_TRUE(toggled);

    // Ctrl+W closes the window, not the program.
    QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(window.isVisible());
    // Still the one quit triggered from the menu above.
    EXPECT_EQ(f.shell.quits, 1);
}

TEST(MainWindow, TheMenuOffersSettingsAndQuitOnlyWhileNoTrayHostHoldsThem)
{
    WindowFixture f;
    MainWindow& window = f.open();
    SectionCommands& commands = *window.commands();
    // The fixture starts with a tray present, so both items are hidden without further setup.
    EXPECT_FALSE(commands.settings()->isVisible());
    EXPECT_FALSE(commands.quit()->isVisible());
    // The tray host goes (a panel restarting): the window must still let the user quit.
    f.shell.tray.set(false);
    // The items follow the tray's value on a turn, so each change of it is followed by one.
    f.turn();
    EXPECT_TRUE(commands.settings()->isVisible());
    EXPECT_TRUE(commands.quit()->isVisible());
    f.shell.tray.set(true);
    f.turn();
    EXPECT_FALSE(commands.quit()->isVisible());

    // A tray of the display is asked for again as the menu opens.
    f.shell.tray.set(false);
    f.turn();
    // A plain flag that tells nobody it has changed, so Quit remains visible until something asks
    // for it.
    f.shell.displayTray = true;
    EXPECT_TRUE(commands.quit()->isVisible());
    // Emitting the signal runs what opening the menu would run, without a popup that would take
    // the input. The answer is in place as soon as it returns, so no turn is needed.
    Q_EMIT commands.menu()->aboutToShow();
    EXPECT_FALSE(commands.quit()->isVisible());
}

TEST(MainWindow, TheMenuOpensTheSitesPagesAndChecksForUpdatesOnlyWhenItCan)
{
    WindowFixture f;
    MainWindow& window = f.open();
    for (QAction* item : window.commands()->menu()->actions()) {
        // The actions are triggered in menu order, so help is expected before privacy.
        if (item->text() == u"Nimbrel Help" || item->text() == u"Privacy Policy")
            item->trigger();
    }
    EXPECT_EQ(f.shell.pagesOpened, (QList<QString> {u"help"_s, u"privacy"_s}));

    QAction* check = window.commands()->checkForUpdates();
    f.turn();
    EXPECT_FALSE(check->isEnabled());
    f.shell.canCheck.set(true);
    f.turn();
    // Asserted, since triggering a disabled action would do nothing and the count below would fail
    // for a less obvious reason.
    ASSERT_TRUE(check->isEnabled());
    check->trigger();
    EXPECT_EQ(f.shell.updateChecks, 1);
}

TEST(MainWindow, ToastsTellOutcomesForTheirLifetimeAndShowOpensTheirSection)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    Toasts& toasts = f.root().toasts();

    // No phone is paired yet, so the text speaks of "your phone"; once one is paired, its name is
    // used.
    f.root().ringPhone();
    ASSERT_TRUE(toasts.current());
    EXPECT_EQ(toasts.current()->text, u"Asked your phone to ring");
    EXPECT_EQ(countOf<device_command::RingPhone>(f.transport.sentCommands), 1);
    ASSERT_TRUE(toasts.widget());
    EXPECT_TRUE(toasts.widget()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "no button: clicks pass";
    // The clock is moved by hand. This toast lives 2200 ms: at 2199 it is still there, and one
    // more millisecond ends it.
    f.clock.advance(2199ms);
    EXPECT_TRUE(toasts.current());
    f.clock.advance(1ms);
    EXPECT_FALSE(toasts.current());

    f.pair();
    f.root().ringPhone();
    EXPECT_EQ(toasts.current()->text, u"Asked Pixel to ring");

    // Received files: "Show" for 4 s; a second one replaces it and gets its own full 4 s.
    FileTransfer received {.id = u"recv-1"_s, .fileName = u"a.jpg"_s, .receivedAt = f.clock.now()};
    f.apply(event::FilesUpdated {{received}});
    f.turn();
    ASSERT_TRUE(toasts.current());
    EXPECT_EQ(toasts.current()->text, u"Received a file");
    EXPECT_EQ(toasts.current()->action, AppSection::files);
    f.clock.advance(1s);
    // Copies that differ in their id alone, which is what makes them new files.
    FileTransfer more = received;
    more.id = u"recv-2"_s;
    FileTransfer third = received;
    third.id = u"recv-3"_s;
    // The event carries the full list and not just what was added. One of the three was known
    // before, so the toast speaks of 2 files.
    f.apply(event::FilesUpdated {{received, more, third}});
    f.turn();
    EXPECT_EQ(toasts.current()->text, u"Received 2 files");
    // Now 4.5 s after the first toast began and 3.5 s into the second: the first one's 4 s are
    // over, the second's are not.
    f.clock.advance(3500ms);
    EXPECT_TRUE(toasts.current()) << "the first toast's timer must not clear the second";
    auto* show = toasts.widget()->findChild<TextButton*>();
    ASSERT_TRUE(show);
    // With a button in it the toast has to take the mouse, unlike the one above.
    EXPECT_FALSE(toasts.widget()->testAttribute(Qt::WA_TransparentForMouseEvents));
    click(show);
    EXPECT_EQ(f.state().selection.peek(), AppSection::files);
    EXPECT_FALSE(toasts.current());
    // A timer left behind could later clear a toast it doesn't belong to.
    EXPECT_EQ(f.clock.pendingTimers(), 0) << "its timer is gone too";

    // On Files a received file shows no toast.
    FileTransfer fourth = received;
    fourth.id = u"recv-4"_s;
    f.apply(event::FilesUpdated {{received, more, third, fourth}});
    f.turn();
    EXPECT_FALSE(toasts.current());

    // Photo imports, and none while Photos is shown.
    struct Import {
        // The counts of an import with the text and symbol expected for them. The strings are
        // UTF-8, which matters for the dot in the second one.
        qint64 imported;
        qint64 failed;
        const char* text;
        const char* symbol;
    };
    // Any failure changes the symbol to the warning. Failures are counted in the text when
    // something was imported, as in 3 and 2; with nothing imported the 4 are not mentioned.
    for (const Import i : {Import {1, 0, "Imported 1 photo", "square.and.arrow.down.on.square"},
                           Import {3, 2, "Imported 3 photos \u00B7 2 couldn't be imported", "exclamationmark.triangle.fill"},
                           Import {0, 4, "No photos imported", "exclamationmark.triangle.fill"}}) {
        HubState& state = f.hubState();
        // The next token makes this signal differ from the last one, even when the counts are the
        // same.
        state.lastPhotoImportSignal.set(PhotoImportSignal {nextToken(state.lastPhotoImportSignal.peek()), i.imported,
                                                           i.failed, false});
        f.turn();
        ASSERT_TRUE(toasts.current());
        EXPECT_EQ(toasts.current()->text, QString::fromUtf8(i.text));
        EXPECT_EQ(toasts.current()->symbol, QString::fromUtf8(i.symbol));
    }
    // Lets the last toast run out before Photos is selected, or it would still be current at the
    // check below.
    f.clock.advance(3s);
    f.state().select(AppSection::photos);
    HubState& state = f.hubState();
    state.lastPhotoImportSignal.set(PhotoImportSignal {nextToken(state.lastPhotoImportSignal.peek()), 1, 0, false});
    f.turn();
    EXPECT_FALSE(toasts.current());
    state.lastPhotoImportSignal.set(std::nullopt);
    f.turn();
    EXPECT_FALSE(toasts.current()) << "a signal gone back to none shows nothing";
}

TEST(MainWindow, AFileSendOutcomeIsAToastOnScreenAndABannerWithTheWindowClosed)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    // Files keeps toasts of received files away, but must not hold back the outcome of sending.
    f.state().select(AppSection::files);
    HubState& state = f.hubState();
    state.lastShareOutcomeSignal.set(ShareOutcomeSignal {1, ShareOutcomeReason::offline, 3});
    f.turn();
    ASSERT_TRUE(f.root().toasts().current());
    EXPECT_EQ(f.root().toasts().current()->text, u"Phone offline.  3 files not sent.");
    EXPECT_EQ(f.root().toasts().current()->symbol, u"wifi.slash");
    EXPECT_EQ(f.shell.raised, 1) << "brought forward, even on Files";
    EXPECT_TRUE(f.banners.posted.isEmpty());

    // Sent from the tray with the window closed: the user hears of it on the desktop.
    window.hide();
    // A new token, so this counts as another outcome and not as the one already told.
    state.lastShareOutcomeSignal.set(ShareOutcomeSignal {2, ShareOutcomeReason::busy, 1});
    f.turn();
    ASSERT_EQ(f.banners.posted.size(), 1);
    EXPECT_EQ(f.banners.posted[0].body, u"Still sending files.  Try again in a moment.");
    // A hidden window is not brought forward: the count stays at 1 from the first outcome, and the
    // banner does the telling.
    EXPECT_EQ(f.shell.raised, 1);
}

TEST(MainWindow, AnIncomingCallShowsCallsOnlyWhenItBeginsAndTheUserWantsIt)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.pair();
    f.turn();
    // Rings with the given number, or ends the call when there is none. The number is also the
    // call's id, so another number means another call.
    const auto ring = [&](std::optional<QString> number) {
        TelephonyState telephony;
        if (number) {
            CallEvent call;
            call.id = *number;
            call.phoneNumber = number;
            telephony.currentCall = call;
        }
        f.apply(event::CallsUpdated {telephony});
        f.turn();
    };
    f.state().select(AppSection::photos);
    f.settings.setText(incomingCallPresentationModeKey, u"keepCurrentTab"_s);
    ring(u"1"_s);
    EXPECT_EQ(f.state().selection.peek(), AppSection::photos);
    // The call has to end before the next one, or that would count as a replacement and leave the
    // section alone.
    ring(std::nullopt);
    // A value that is not known is treated as the default, which is to show Calls.
    f.settings.setText(incomingCallPresentationModeKey, u"somethingElse"_s);
    ring(u"2"_s);
    EXPECT_EQ(f.state().selection.peek(), AppSection::calls);
    f.state().select(AppSection::photos);
    // Rings while call 2 is still current, so no call begins from silence here.
    ring(u"3"_s);
    EXPECT_EQ(f.state().selection.peek(), AppSection::photos) << "a call replacing a call switches nothing";
}

TEST(MainWindow, MediaButtonsDriveTheCurrentPlayerAndPhotosAskForTheirListingOnce)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.root().sendMediaControl(media_action::Next {});
    EXPECT_EQ(countOf<device_command::MediaControl>(f.transport.sentCommands), 0) << "no player, nothing sent";
    f.pair();
    // Provides a current player, without which a media button has nobody to address.
    f.apply(event::MediaUpdated {MediaState::demo()});
    f.turn();
    f.root().sendMediaControl(media_action::PlayPause {});
    ASSERT_EQ(countOf<device_command::MediaControl>(f.transport.sentCommands), 1);
    // std::get throws if the last command is of another kind, so this also checks that nothing was
    // sent after it.
    const auto& sent = std::get<device_command::MediaControl>(f.transport.sentCommands.last());
    EXPECT_EQ(sent.player, *MediaState::demo().currentPlayerName);
    EXPECT_TRUE(std::holds_alternative<media_action::PlayPause>(sent.action));

    f.state().select(AppSection::photos);
    f.turn();
    EXPECT_EQ(countOf<device_command::RefreshPhotos>(f.transport.sentCommands), 1);
    // A ready library counts as a listing even with no photos in it, so the second visit must not
    // ask again.
    f.apply(event::PhotosUpdated {PhotoLibrary {photo_library_status::Ready {}, {}}});
    // Leaving and coming back makes Photos appear anew, which is when the listing would be asked
    // for.
    f.state().select(AppSection::files);
    f.turn();
    f.state().select(AppSection::photos);
    f.turn();
    EXPECT_EQ(countOf<device_command::RefreshPhotos>(f.transport.sentCommands), 1) << "the listing is there";
}

TEST(MainWindow, TheSidebarWorksFromTheKeyboard)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    Sidebar* sidebar = f.root().sidebar();
    // Focus is given as Tab would give it; the keys below go to whichever widget then holds it.
    sidebar->row(AppSection::calls)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Space selects at once, so there is no waiting here, unlike after Return.
    EXPECT_EQ(f.state().selection.peek(), AppSection::calls);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Down moves the focus alone; the section changes when the row is pressed with Return.
    EXPECT_EQ(QApplication::focusWidget(), sidebar->row(AppSection::photos)) << "arrows walk the rows, past a header";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return animates the click before it acts.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return f.state().selection.peek() == AppSection::photos; }, nimbrel::testing::patience));
    sidebar->card()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sidebar->card(), Qt::Key_Space);
    EXPECT_EQ(f.state().selection.peek(), AppSection::pairing);
}

TEST(MainWindow, TheFolderQuestionTakesTheKeyboardAndGivesItBackWhereItWas)
{
    WindowFixture f;
    MainWindow& window = f.open();
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    f.turn();
    SectionRow* calls = f.root().sidebar()->row(AppSection::calls);
    calls->setFocus(Qt::TabFocusReason);
    // The ring is checked first, so that finding it again at the end means that it was given back.
    ASSERT_TRUE(calls->showsFocusRing());
    f.state().showReceivedFolderPrompt.set(true);
    f.turn();
    ASSERT_TRUE(f.root().sheet());
    // Searched for within the sheet, so that a card elsewhere in the window cannot be taken for
    // it.
    auto* card = f.root().sheet()->findChild<AlertCard*>();
    ASSERT_TRUE(card);
    EXPECT_EQ(QApplication::focusWidget(), card->defaultButton());
    EXPECT_EQ(card->defaultButton()->accessibleName(), u"Choose Folder\u2026");
    // The card has two stops, so the first Tab goes to the other button and the second comes back
    // round.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), card->cancelButton()) << "Not Now, at the left";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), card->defaultButton()) << "round the card, never behind it";

    // Escape is Not Now: asked no more, and the keyboard is back on the row it was on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    f.turn();
    EXPECT_EQ(f.settings.flag(FolderPrompt::dismissedKey), true);
    EXPECT_FALSE(f.root().sheet());
    EXPECT_EQ(QApplication::focusWidget(), calls);
    // The focus alone would not be enough: it must return as keyboard focus, or the user could not
    // see which row has it.
    EXPECT_TRUE(calls->showsFocusRing());
}
