// The found list and the confirmation card by keyboard alone, and the mouse
// moving no focus.
#include "PairingFixture.h"
#include "ui/kit/ActionButton.h"
#include "ui/pairing/FoundDeviceList.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
namespace ps = nimbrel::pairing_state;

namespace {
QWidget* focused()
{
    return QApplication::focusWidget();
}

// A focus stop before the pane, as the sidebar is in the window.
struct KeyboardFixture : PairingFixture {
    // Owned by the window once it is in the layout; null until openWithStopBefore() has run.
    QWidget* before = nullptr;
    void openWithStopBefore()
    {
        // Comes first because it makes the window and the box layout that the button is put into.
        open();
        before = new ActionButton(theme, QStringLiteral("Before"), false);
        static_cast<QBoxLayout*>(window->layout())->insertWidget(0, before);
        before->show();
        turn();
    }
    // Clicks the one phone found while `holder` has the keyboard.
    void clickPhoneFrom(QWidget* holder)
    {
        // The state is set before the focus, so the row exists when it is clicked and the rebuilt
        // content cannot disturb the holder's focus afterwards.
        setState(ps::Searching {{foundPhone(1)}});
        holder->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(row(QStringLiteral("Pixel 8")), Qt::LeftButton);
        turn();
    }
    // Looked up on each call, as a change of state can replace the content the list sits in.
    FoundListKeys* list() const { return view->content()->findChild<FoundListKeys*>(); }
    FoundDeviceRow* row(const QString& name) const
    {
        for (FoundDeviceRow* r : view->content()->findChildren<FoundDeviceRow*>())
            if (r->accessibleName() == name)
                return r;
        return nullptr;
    }
    void key(Qt::Key key)
    {
        // Goes to whatever holds the focus at this moment, so a test can press only what the
        // keyboard has truly reached.
        QTest::keyClick(focused(), key);
        turn();
    }
};
} // namespace

TEST(Keyboard, TabReachesTheListDownMovesTheRingReturnChoosesAndPairs)
{
    KeyboardFixture f;
    f.openWithStopBefore();
    f.setState(ps::Searching {{foundPhone(1), foundPhone(2, QStringLiteral("Galaxy S24"))}});
    // Kept for the whole first half of the test, so the same object is seen going from invisible
    // to visible and its value changing with the ring.
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(f.list());
    ASSERT_TRUE(reading);
    EXPECT_TRUE(reading->state().invisible) << "the rows stand for the phones while the list has no keyboard";
    f.before->setFocus(Qt::TabFocusReason);
    // One Tab has to land on the list itself and not on a row, as the arrows do the moving inside
    // it.
    f.key(Qt::Key_Tab);
    ASSERT_EQ(focused(), f.list()) << "the list is one stop";
    EXPECT_FALSE(reading->state().invisible);
    EXPECT_EQ(reading->text(QAccessible::Name), u"Found devices");
    EXPECT_EQ(reading->text(QAccessible::Description),
              u"Up and Down Arrow move along the found devices.  Space chooses the one shown.");
    EXPECT_EQ(reading->text(QAccessible::Value), u"Pixel 8, Google");
    EXPECT_TRUE(f.row(QStringLiteral("Pixel 8"))->ringShown());
    EXPECT_FALSE(f.row(QStringLiteral("Galaxy S24"))->ringShown());
    f.key(Qt::Key_Down);
    EXPECT_FALSE(f.row(QStringLiteral("Pixel 8"))->ringShown());
    EXPECT_TRUE(f.row(QStringLiteral("Galaxy S24"))->ringShown());
    // A second Down with two phones is already past the end: the ring neither wraps to the first
    // nor disappears.
    f.key(Qt::Key_Down);
    EXPECT_TRUE(f.row(QStringLiteral("Galaxy S24"))->ringShown()) << "the ring stays on the last phone";
    EXPECT_EQ(reading->text(QAccessible::Value), u"Galaxy S24, Google") << "the value follows the ring";

    f.key(Qt::Key_Return);
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Confirming {foundPhone(2, QStringLiteral("Galaxy S24"))}));
    // The focus reaches Pair some time after the card appears, so the test waits for it. Pressing
    // Return at once could hit another widget.
    ASSERT_TRUE(spinUntil([&] { return focused() && focused()->accessibleName() == u"Pair"; }, std::chrono::seconds(10)));
    f.key(Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<ps::Pairing>(f.hub->pairing().state()); },
                          std::chrono::seconds(10)));
    // Return was pressed twice, but only the one on Pair may ask the phone. The first merely chose
    // it.
    EXPECT_EQ(f.sent<device_command::RequestPair>(), 1);
}

TEST(Keyboard, BackFromTheKeyboardGivesTheListTheFocusOnceThePhoneIsListedAgain)
{
    KeyboardFixture f;
    f.openWithStopBefore();
    // Two phones, with the second one chosen, so that coming back to the chosen phone can be told
    // from simply starting at the first.
    f.setState(ps::Searching {{foundPhone(1), foundPhone(2, QStringLiteral("Galaxy S24"))}});
    f.before->setFocus(Qt::TabFocusReason);
    f.key(Qt::Key_Tab);
    f.key(Qt::Key_Down);
    // Space chooses just as Return does in the test before.
    f.key(Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return focused() && focused()->accessibleName() == u"Pair"; }, std::chrono::seconds(10)));
    // Back stands before Pair in the tab order, so one step backwards reaches it.
    f.key(Qt::Key_Backtab);
    ASSERT_EQ(focused()->accessibleName(), u"Back");
    f.key(Qt::Key_Space);
    // Back empties the found phones, so there is no list to focus until one of them is discovered
    // again.
    ASSERT_TRUE(spinUntil([&] { return f.hub->pairing().state() == PairingState(ps::Searching {}); },
                          std::chrono::seconds(10)));
    // The list comes back as the phones are found again, the chosen one last.
    f.apply(device_event::Discovered {foundPhone(1)});
    f.turn();
    ASSERT_TRUE(spinUntil([&] { return focused() == f.list(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(f.row(QStringLiteral("Pixel 8"))->ringShown()) << "until it is listed, the first phone";
    // The chosen phone appears while the list already has the focus, and the ring moves to it
    // without a key being pressed.
    f.apply(device_event::Discovered {foundPhone(2, QStringLiteral("Galaxy S24"))});
    f.turn();
    EXPECT_TRUE(f.row(QStringLiteral("Galaxy S24"))->ringShown()) << "then the phone the keyboard chose";
}

TEST(Keyboard, TheMouseMovesNoFocusAndPairStaysTheDefault)
{
    KeyboardFixture f;
    f.openWithStopBefore();
    f.clickPhoneFrom(f.before);
    EXPECT_EQ(f.hub->pairing().state(), PairingState(ps::Confirming {foundPhone(1)}));
    // Another round of events, so a focus step that was only posted would have run before the
    // check.
    f.turn();
    EXPECT_EQ(focused(), f.before) << "a click chose the phone and moved no focus";
    // The pane's Return still presses Pair.
    f.view->setFocus();
    f.key(Qt::Key_Return);
    EXPECT_TRUE(std::holds_alternative<ps::Pairing>(f.hub->pairing().state()));
}

TEST(Keyboard, WithTheKeyboardOnNoControlReturnPressesPairAfterAClickOnAPhone)
{
    KeyboardFixture f;
    f.openWithStopBefore();
    // As the main window starts: its root holds the keyboard, no control does.
    f.clickPhoneFrom(f.window.get());
    ASSERT_EQ(f.hub->pairing().state(), PairingState(ps::Confirming {foundPhone(1)}));
    // The cast gives null for a widget that is no button and also when nothing has the focus, and
    // both are fine here.
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(focused())) << "no button took the focus";
    // Nothing has moved the focus since the click, so this Return arrives from outside any control
    // and must still find Pair.
    f.key(Qt::Key_Return);
    f.turn();
    EXPECT_TRUE(std::holds_alternative<ps::Pairing>(f.hub->pairing().state()));
}
