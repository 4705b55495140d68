/*
 * Drives the pairing view the way a person would and checks what follows. A test puts the hub in a
 * pairing state, with setState() or by applying a device event, then reads the texts on show or
 * clicks a button found by its title. The results are read from the hub's state, the commands
 * recorded by the transport, the stored settings, the opened links or the relaunch count. Whatever
 * must hold from the start, such as the demo flag, is set before open(), and turn() lets pending
 * work run before a check that depends on it.
 */
#include "PairingFixture.h"
#include "model/PhoneVendor.h"
#include "model/TransportPreference.h"
#include "support/Waiting.h"
#include "ui/kit/KitSwitch.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace ps = nimbrel::pairing_state;

namespace {

// The assertion returns from this helper only, not from the test that called it. A title that
// finds no button is thus recorded as a failure here without a click, and the test runs on to its
// next check.
void click(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
}
} // namespace

TEST(PairingView, ShowsOneContentForEachStateAndPhone)
{
    // Each row names a state, whether a phone is already paired, and one text that has to be on
    // show. The two Idle rows share a state and differ only in the phone, so they prove that the
    // content depends on both.
    const struct {
        const char* what;
        PairingState state;
        bool connected;
        const char* shown;
    } cases[] = {
        {"idle, no phone", ps::Idle {}, false, "Connect your Android phone"},
        {"idle, a paired phone", ps::Idle {}, true, "Already Connected"},
        {"searching, nothing found", ps::Searching {}, false, "This usually takes a few seconds."},
        {"searching, phones found", ps::Searching {{foundPhone(1)}}, false, "Pixel 8"},
        {"search failed", ps::SearchFailed {DiscoveryFailure::networkUnavailable}, false, "No Network Connection"},
        {"confirming", ps::Confirming {foundPhone(1)}, false, "Pair with Pixel 8?"},
        {"pairing", ps::Pairing {foundPhone(1), {}}, false, "Pairing with Pixel 8…"},
        {"paired", ps::Paired {pixel()}, true, "Paired with Pixel 8"},
        {"failed, declined", ps::Failed {PairingFailure::rejected}, false, "The phone declined the pairing request."},
        {"failed, no answer", ps::Failed {PairingFailure::timedOut}, false,
         "The phone didn't respond.  Make sure it's nearby and try again."},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps the phone restored in one row from changing what the
        // next one shows.
        PairingFixture f;
        f.open();
        // The phone is restored before the state is set, so the row's state is the last word on
        // which content shows.
        if (c.connected)
            f.apply(device_event::PairingRestored {pixel()});
        f.setState(c.state);
        // The expected texts are plain char strings and one holds an ellipsis character, hence the
        // decoding from UTF-8. On a failure the message lists the texts that were there instead,
        // joined by bars.
        EXPECT_TRUE(f.shows(QString::fromUtf8(c.shown))) << c.what << ": " << f.texts().join(u'|').toStdString();
    }
}

TEST(PairingView, ButtonsMoveThePairingAlongAndTellTheTransport)
{
    PairingFixture f;
    f.open();
    click(f.button(QStringLiteral("Search for Devices")));
    f.turn();
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Searching {}));
    // The count runs on through the whole test: 1 after this first search, and 2 once Back has
    // started another.
    EXPECT_EQ(f.sent<device_command::StartDiscovery>(), 1);

    f.apply(device_event::Discovered {foundPhone(1)});
    f.turn();
    // The found phone is looked up by its accessible name among the visible widgets of the
    // content. The pointer stays null when none matches, which the assertion catches before the
    // click.
    QWidget* phone = nullptr;
    for (QWidget* w : f.view->content()->findChildren<QWidget*>())
        if (w->accessibleName() == u"Pixel 8" && w->isVisibleTo(f.view))
            phone = w;
    ASSERT_TRUE(phone);
    QTest::mouseClick(phone, Qt::LeftButton);
    f.turn();
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Confirming {foundPhone(1)}));
    EXPECT_EQ(f.sent<device_command::RequestPair>(), 0) << "nothing goes to the phone before Pair";

    click(f.button(QStringLiteral("Back")));
    f.turn();
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Searching {}));
    EXPECT_EQ(f.sent<device_command::StartDiscovery>(), 2);

    // Jumps straight back to the question instead of discovering and choosing the phone again. The
    // commands counted so far stay, so the single RequestPair expected below can only come from
    // Pair.
    f.setState(ps::Confirming {foundPhone(1)});
    click(f.button(QStringLiteral("Pair")));
    f.turn();
    // The second part of Pairing is still empty: the key comes later, with a PairingVerification
    // event.
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Pairing {foundPhone(1), {}}));
    EXPECT_EQ(f.sent<device_command::RequestPair>(), 1);

    click(f.button(QStringLiteral("Cancel")));
    f.turn();
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Idle {}));
    // Cancel has to do two things, return the hub to Idle and tell the transport, so both are
    // checked.
    EXPECT_EQ(f.sent<device_command::CancelPairing>(), 1);

    f.setState(ps::Failed {PairingFailure::timedOut});
    click(f.button(QStringLiteral("Try Again")));
    f.turn();
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Searching {}));

    f.setState(ps::Paired {pixel()});
    click(f.button(QStringLiteral("Continue")));
    f.turn();
    // Exactly one report is expected, so a Continue that reported twice would fail as well.
    EXPECT_EQ(f.finished, 1);
    EXPECT_EQ(f.stateWhenFinished, PairingState(ps::Idle {})) << "idle before the owner moves on";
}

TEST(PairingView, TheProgressCardShowsThePhonesKeyOnceKnownAndNothingBefore)
{
    PairingFixture f;
    f.open();
    f.setState(ps::Pairing {foundPhone(1), {}});
    // Kept so that the content can be compared by address after the key arrives. A view that built
    // a new card for the key would show the right text and still fail.
    QWidget* card = f.view->content();
    EXPECT_FALSE(f.shows(QStringLiteral("Accept only if your phone shows the same key.")));
    // The event carries the id of the phone being paired, along with the key to show.
    f.apply(device_event::PairingVerification {foundPhone(1).id, QStringLiteral("3F9A0C7E")});
    f.turn();
    EXPECT_EQ(f.view->content(), card) << "the key fills in on the card shown";
    EXPECT_TRUE(f.shows(QStringLiteral("3F9A0C7E")));
    EXPECT_TRUE(f.shows(QStringLiteral("Accept only if your phone shows the same key.")));
    for (const TextLabel* label : card->findChildren<TextLabel*>())
        if (label->text() == u"3F9A0C7E") {
            // QFontInfo describes the font that was really found on the machine, while QFont only
            // describes the one asked for. The key must come out in fixed pitch, not merely
            // request it.
            EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
        }
}

TEST(PairingView, ReturnPressesTheCardsProminentButtonWhileTheFocusIsInThePane)
{
    PairingFixture f;
    f.open();
    // The pane takes the focus before the content changes, so the view has a focus to hand on when
    // the failure card comes up.
    f.view->setFocus();
    f.setState(ps::Failed {PairingFailure::rejected});
    // The key goes to whichever widget holds the focus by now, rather than to a button picked by
    // the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Pressed on the pane or on the button it handed the keyboard to, which clicks once its press shows.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return f.hub->pairing().state() == PairingState(ps::Searching {}); },
                                   std::chrono::seconds(10)));
}

TEST(PairingView, ExitDemoAndExploreStoreTheTransportAndRelaunchOnce)
{
    {
        // The inner block ends this demo fixture before the second half opens one that isn't on
        // the demo.
        PairingFixture f;
        f.demo = true;
        f.open();
        EXPECT_FALSE(f.button(QStringLiteral("Explore a demo device"))) << "already on the demo";
        ASSERT_TRUE(f.view->exitDemoButton()->isVisibleTo(f.view));
        click(f.button(QStringLiteral("Exit Demo")));
        // The choice is stored as text: "kde" on leaving the demo here, "demo" on exploring it
        // below.
        EXPECT_EQ(f.settings.text(transportPreferenceKey), u"kde");
        EXPECT_EQ(f.shell.relaunched, 1);
        // With the demo phone paired the bottom button goes; the view offers its own.
        f.apply(device_event::PairingAccepted {pixel()});
        f.turn();
        EXPECT_FALSE(f.view->exitDemoButton()->isVisibleTo(f.view));
        EXPECT_FALSE(f.button(QStringLiteral("Forget This Device")));
        // The title is the same as that of the bottom button, which is hidden by now. The relaunch
        // count going from 1 to 2 shows that the content's own button does the same work.
        click(f.button(QStringLiteral("Exit Demo")));
        EXPECT_EQ(f.shell.relaunched, 2);
    }
    PairingFixture f;
    f.open();
    EXPECT_FALSE(f.view->exitDemoButton()->isVisibleTo(f.view));
    click(f.button(QStringLiteral("Explore a demo device")));
    EXPECT_EQ(f.settings.text(transportPreferenceKey), u"demo");
    EXPECT_EQ(f.shell.relaunched, 1);
}

TEST(PairingView, AContentTallerThanThePaneScrollsWholeAboveTheExitDemoButton)
{
    PairingFixture f;
    f.demo = true;
    f.open();
    // The pane of the main window at its smallest, under the no-tray notice:
    // the window's size is its own, not the content's.
    f.window->setMinimumSize(400, 340);
    f.window->resize(400, 340);
    f.turn();
    // The measurements below mean something only at this height, so the test stops if a layout has
    // made the view taller.
    ASSERT_EQ(f.view->height(), 340);
    QWidget* content = f.view->content();
    for (TextLabel* label : content->findChildren<TextLabel*>()) {
        // Hidden labels needn't have been laid out, so their geometry would prove nothing.
        if (!label->isVisibleTo(content))
            continue;
        // A label's geometry is given in its parent's coordinates, so it can be compared with the
        // parent's own rectangle directly.
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
            << label->text().toStdString() << " is cut by its card";
        // A text that wraps needs more height the narrower it gets. The height it needs is asked
        // for at the width it was really given.
        if (label->hasHeightForWidth()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString() << " is squeezed";
        }
    }
    auto* area = f.view->findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QAbstractButton* help = f.button(QStringLiteral("Need help connecting?"));
    const QWidget* exit = f.view->exitDemoButton();
    ASSERT_TRUE(help && exit->isVisibleTo(f.view));
    // The visible region leaves out what the scroll area clips away, so it's as tall as the link
    // only when no line of it is cut.
    EXPECT_EQ(help->visibleRegion().boundingRect().height(), help->height()) << "scrolled to its end, the last link shows whole";
    // The link sits deep inside the scrolled content, so its rectangle is mapped to the view
    // before it's compared with the button's.
    EXPECT_FALSE(QRect(help->mapTo(f.view, QPoint()), help->size()).intersects(exit->geometry()))
        << "and not under the button";
}

TEST(PairingView, ForgetAsksFirstThenResetsTheHubAndTellsTheTransportEvenWithThePhoneAway)
{
    // Both passes expect the same results, so forgetting mustn't depend on the phone being in
    // reach.
    for (bool reachable : {true, false}) {
        PairingFixture f;
        f.open();
        f.pair(pixel());
        f.apply(device_event::ReachabilityChanged {reachable});
        // Already Connected is the content of Idle with a phone paired, so the state is put there
        // after pairing.
        f.setState(ps::Idle {});
        ASSERT_TRUE(f.shows(QStringLiteral("Already Connected")));
        // Drops what pairing has sent. The checks below can then expect no command at all after
        // Cancel and exactly one after Forget Device.
        f.transport.sentCommands.clear();
        // Cancel leaves everything as it was.
        click(f.button(QStringLiteral("Forget This Device")));
        f.turn();
        EXPECT_TRUE(f.windowTexts().contains(QStringLiteral(
            "Nimbrel will unpair from Pixel 8 and stop syncing.  You'll need to pair again to reconnect.")));
        click(f.button(QStringLiteral("Cancel")));
        f.turn();
        EXPECT_TRUE(f.state().connectedDevice.peek().has_value());
        EXPECT_TRUE(f.transport.sentCommands.isEmpty());

        click(f.button(QStringLiteral("Forget This Device")));
        f.turn();
        click(f.button(QStringLiteral("Forget Device")));
        f.turn();
        EXPECT_FALSE(f.state().connectedDevice.peek().has_value());
        // Stops the test unless there is just one command, since the next line reads the first
        // entry.
        ASSERT_EQ(f.transport.sentCommands.size(), 1);
        EXPECT_TRUE(std::holds_alternative<device_command::Disconnect>(f.transport.sentCommands[0]));
        EXPECT_TRUE(f.shows(QStringLiteral("Connect your Android phone"))) << "back to the welcome pane";
    }
}

TEST(PairingView, TheForgetQuestionShowsAPhonesNameAsPlainText)
{
    PairingFixture f;
    f.open();
    // The name is chosen to go wrong in two ways: its tags would vanish if drawn as rich text, and
    // its %1 would be replaced if the finished sentence went through another arg().
    const QString name = QStringLiteral("<b>Bob's</b> %1 phone");
    f.pair(phoneStatus(QStringLiteral("0123456789abcdef0123456789abcdef"), name));
    f.setState(ps::Idle {});
    click(f.button(QStringLiteral("Forget This Device")));
    f.turn();
    EXPECT_TRUE(f.windowTexts().contains(QStringLiteral("Nimbrel will unpair from ") + name
                                         + QStringLiteral(" and stop syncing.  You'll need to pair again to reconnect.")));
    // Finding the text doesn't tell how it's drawn, so the format of each label in the window is
    // checked too, not just that of the question.
    for (const TextLabel* label : f.window->findChildren<TextLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST(PairingView, SaysWhenThePairedPhoneAnsweredWithAnotherIdentity)
{
    PairingFixture f;
    f.open();
    f.apply(device_event::PairingRestored {pixel()});
    f.turn();
    const QString line = QStringLiteral(
        "It answered with a different identity.  If you reinstalled KDE Connect, forget it and pair again.");
    EXPECT_FALSE(f.shows(line));
    // This event and the next differ only in the phone's id, so the id alone decides whether the
    // line appears.
    f.apply(device_event::PhoneIdentityChanged {QStringLiteral("ffffffffffffffffffffffffffffffff"), QStringLiteral("10.0.0.9")});
    f.turn();
    EXPECT_FALSE(f.shows(line)) << "another phone's identity says nothing of ours";
    f.apply(device_event::PhoneIdentityChanged {pixel().id, QStringLiteral("10.0.0.9")});
    f.turn();
    EXPECT_TRUE(f.shows(line));
}

TEST(PairingView, OnlyABlockedSearchTriesAgainWhenTheProgramComesBack)
{
    // The three failures offer the same button, but only localNetworkDenied is expected to search
    // again by itself.
    for (DiscoveryFailure failure : {DiscoveryFailure::localNetworkDenied, DiscoveryFailure::socketUnavailable,
                                     DiscoveryFailure::networkUnavailable}) {
        PairingFixture f;
        f.open();
        f.setState(ps::SearchFailed {failure});
        EXPECT_TRUE(f.button(QStringLiteral("Try Again")));
        // Emitting the application's signal by hand runs what is connected to it, without any real
        // change of windows.
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        f.turn();
        const bool retried = f.hub->pairing().state() == PairingState(ps::Searching {});
        EXPECT_EQ(retried, failure == DiscoveryFailure::localNetworkDenied) << int(failure);
    }
}

TEST(PairingView, OffersOpenAtLoginOncePerUserAndNeverOnTheDemoOrWhenAlreadyOn)
{
    const QString offered = QStringLiteral("openAtLoginOfferedAfterPairing");
    PairingFixture f;
    f.open();
    f.setState(ps::Paired {pixel()});
    auto* toggle = f.view->content()->findChild<KitSwitch*>();
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->isChecked());
    // The offer counts as made as soon as it's shown, before the switch is touched. The flag is
    // optional: true here, and without a value where no offer was made.
    EXPECT_EQ(f.settings.flag(offered), true);
    // The switch writes the autostart entry and removes it.
    click(toggle);
    f.turn();
    EXPECT_TRUE(QFile::exists(f.shell.login.entryPath()));
    EXPECT_TRUE(toggle->isChecked());
    click(toggle);
    f.turn();
    EXPECT_FALSE(QFile::exists(f.shell.login.entryPath()));
    EXPECT_FALSE(toggle->isChecked());
    // Switched on, then hidden by the desktop's session settings: back in front, the row reads it off.
    click(toggle);
    f.turn();
    // Under the desktop autostart rules, an entry with Hidden=true counts as absent though its
    // file is still there. The switch must therefore read the entry and not just look for the
    // file.
    QFile entry(f.shell.login.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::Append));
    entry.write("Hidden=true\n");
    // Closing writes out the added line, so it's in the file before the view reads the entry
    // again.
    entry.close();
    // Coming back to the front is what makes the row read the entry again.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    f.turn();
    EXPECT_FALSE(toggle->isChecked());

    // A later pairing by the same user: no offer.
    PairingFixture again;
    again.settings.setFlag(offered, true);
    again.open();
    again.setState(ps::Paired {pixel()});
    EXPECT_FALSE(again.view->content()->findChild<KitSwitch*>());

    // Already opening at login: no offer, and the key is left alone.
    PairingFixture enabled;
    enabled.shell.login.setEnabled(true);
    enabled.open();
    enabled.setState(ps::Paired {pixel()});
    EXPECT_FALSE(enabled.view->content()->findChild<KitSwitch*>());
    EXPECT_FALSE(enabled.settings.flag(offered).has_value());

    // The demo phone: no offer, no key.
    PairingFixture demo;
    demo.demo = true;
    demo.open();
    demo.setState(ps::Paired {pixel()});
    EXPECT_FALSE(demo.view->content()->findChild<KitSwitch*>());
    EXPECT_FALSE(demo.settings.flag(offered).has_value());
}

TEST(PairingView, TheBatteryButtonOpensTheGuideOfThePhonesMaker)
{
    PairingFixture f;
    f.open();
    // The two phones share an id and differ in name, so it's the name that picks the guide:
    // "Galaxy S24" leads to Samsung's, and "My phone", which names no maker, to the general one.
    f.setState(ps::Paired {phoneStatus(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Galaxy S24"))});
    click(f.button(QStringLiteral("Set Up Battery Optimization")));
    f.setState(ps::Paired {phoneStatus(QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("My phone"))});
    click(f.button(QStringLiteral("Set Up Battery Optimization")));
    ASSERT_EQ(f.opened.size(), 2);
    EXPECT_EQ(f.opened[0], guideUrl(PhoneVendor::samsung));
    EXPECT_EQ(f.opened[1], guideUrl(PhoneVendor::other));
}
