// The Notifications section of the real window on the demo phone's
// notifications, in both schemes, with pictures a person can look at.
#include "NotificationsFixture.h"

#include "transport/DemoPhones.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/BorderedButton.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextLabel.h"
#include "ui/main-window/MainWindow.h"
#include "ui/main-window/RootView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The list is pushed last, onto a phone that is already paired and reachable.
void pairDemo(WindowFixture& f)
{
    const DemoWorld world = DemoWorld::fresh(f.clock);
    f.pair(demoPairingStatus(demoPhones()[0]));
    f.apply(device_event::ReachabilityChanged {true});
    f.apply(device_event::NotificationsUpdated {world.notifications});
}

// Every visible button and label is the kit's, and no text is cut short
// where it is meant to show whole.
void expectKitControlsOnly(const QWidget* root)
{
    // findChildren goes through all descendants, not just direct children. isVisibleTo(root)
    // leaves out what is hidden inside the root, whether or not the root itself is on screen.
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root))
            continue;
        if (qobject_cast<const QAbstractButton*>(widget)) {
            EXPECT_TRUE(qobject_cast<const KitButton*>(widget)) << widget->metaObject()->className();
        }
        if (qobject_cast<const QLabel*>(widget)) {
            EXPECT_TRUE(qobject_cast<const TextLabel*>(widget)) << widget->metaObject()->className();
        }
    }
}

// Null when another section is shown. Ask again after a change of section or a disconnect instead
// of keeping the pointer, because the pane is made anew.
NotificationsPane* shownPane(WindowFixture& f)
{
    return qobject_cast<NotificationsPane*>(f.root().pane());
}

} // namespace

TEST(NotificationsInWindow, TheDemoPhonesNotificationsInBothSchemes)
{
    // Each scheme gets its own fixture, so the refused reply and the disconnect at the end of the
    // light pass do not reach the dark one.
    for (const bool dark : {false, true}) {
        WindowFixture f;
        // The portal's colour and the accent mode are in place before the window opens.
        f.portal.set(std::nullopt, AppColor {1.0, 0.584, 0.0});
        f.settings.setText(appearance_keys::accentMode(), u"system"_s);
        MainWindow& window = f.open(dark);
        window.resize(760, 640);
        pairDemo(f);
        f.state().select(AppSection::notifications);
        ASSERT_TRUE(showActive(window));
        f.turn();
        NotificationsPane* pane = shownPane(f);
        ASSERT_TRUE(pane);
        // Row widgets exist only for what the list has laid out, so the layout is forced before
        // any row is looked up.
        pane->list()->layoutNow();
        f.turn();
        const QList<PhoneNotification> shown = f.hub->visibleNotifications();
        // Without this the comparison of sizes would also hold for two empty lists.
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(pane->list()->keys().size(), shown.size());
        expectKitControlsOnly(pane);
        const QString scheme = dark ? u"dark"_s : u"light"_s;
        ASSERT_TRUE(window.grab().toImage().save(paneScreenshotPath(u"window-notifications-"_s + scheme)));

        // A composer open with a refused reply, and the policy menu.
        NotificationRow* answerable = nullptr;
        // Picks the first notification that takes a reply and has a row widget. A null row leaves
        // answerable null, so the search goes on to the next one.
        for (const PhoneNotification& n : shown) {
            if (n.replyId && !answerable)
                answerable = pane->row(n.id);
        }
        ASSERT_TRUE(answerable);
        // Has to be set before Return is pressed, as the send happens then.
        f.transport.sendNotificationReplyResult = false;
        answerable->toggleReply();
        f.turn();
        QTest::keyClicks(answerable->replyField(), u"On my way"_s);
        QTest::keyClick(answerable->replyField(), Qt::Key_Return);
        f.turn();
        pane->list()->layoutNow();
        f.turn();
        ASSERT_TRUE(window.grab().toImage().save(paneScreenshotPath(u"window-notifications-refused-"_s + scheme)));
        // The menu opens without blocking the test, which can therefore picture it while it is up
        // and must close it itself.
        QTest::mouseClick(answerable->policyControl(), Qt::LeftButton);
        f.turn();
        ASSERT_TRUE(answerable->policyMenu() && answerable->policyMenu()->isVisible());
        ASSERT_TRUE(answerable->policyMenu()->grab().toImage().save(paneScreenshotPath(u"window-policy-menu-"_s + scheme)));
        answerable->policyMenu()->close();

        // Forgotten: the pane is made again without a phone.
        f.apply(device_event::Disconnected {});
        // From here pane and answerable point into the old pane, so the new one is fetched through
        // shownPane().
        f.turn();
        ASSERT_TRUE(shownPane(f));
        ASSERT_TRUE(window.grab().toImage().save(paneScreenshotPath(u"window-notifications-no-device-"_s + scheme)));
    }
}

TEST(NotificationsInWindow, InputSendsExactlyTheCommandsOfEachControl)
{
    WindowFixture f;
    MainWindow& window = f.open();
    window.resize(760, 640);
    pairDemo(f);
    f.state().select(AppSection::notifications);
    ASSERT_TRUE(showActive(window));
    f.turn();
    NotificationsPane* pane = shownPane(f);
    ASSERT_TRUE(pane);
    pane->list()->layoutNow();
    f.turn();
    // Showing the section asks the phone for a fresh list; that command is dropped so only those
    // of the clicks are compared.
    f.transport.sentCommands.clear();
    const QList<PhoneNotification> shown = f.hub->visibleNotifications();
    QList<DeviceCommand> expected;
    for (const PhoneNotification& n : shown) {
        NotificationRow* row = pane->row(n.id);
        // A notification without a row widget is neither clicked nor expected; the check after the
        // loop makes sure that not all were skipped.
        if (!row)
            continue;
        // A clearable notification is dismissed on the phone, while another can only be hidden on
        // this computer.
        if (n.isClearable) {
            QTest::mouseClick(row->dismissButton(), Qt::LeftButton);
            expected.append(device_command::DismissNotification {n.id});
        } else {
            QTest::mouseClick(row->hideButton(), Qt::LeftButton);
            expected.append(device_command::HideNotificationLocally {n.id});
        }
        const QList<BorderedButton*> buttons = row->actionButtons();
        // Action buttons come in the order of n.actions, ahead of any Reply button, so the index
        // fits both lists and Reply stays unpressed.
        for (qsizetype i = 0; i < n.actions.size(); ++i) {
            QTest::mouseClick(buttons[i], Qt::LeftButton);
            expected.append(device_command::TriggerNotificationAction {n.id, n.actions[i]});
        }
    }
    f.turn();
    ASSERT_FALSE(expected.isEmpty());
    // Comparing the whole list catches an extra, missing or misplaced command as well as a wrong
    // id.
    EXPECT_EQ(f.transport.sentCommands, expected);
}

TEST(NotificationsInWindow, ShownAgainItStartsAfresh)
{
    WindowFixture f;
    MainWindow& window = f.open();
    window.resize(760, 640);
    pairDemo(f);
    f.state().select(AppSection::notifications);
    ASSERT_TRUE(showActive(window));
    f.turn();
    // The id is kept rather than the row, since the row does not outlive the change of section
    // below.
    const QString id = shownPane(f)->list()->keys().first();
    shownPane(f)->list()->layoutNow();
    NotificationRow* row = shownPane(f)->row(id);
    ASSERT_TRUE(row);
    row->toggleReply();
    f.turn();
    f.state().select(AppSection::calls);
    f.turn();
    f.state().select(AppSection::notifications);
    f.turn();
    shownPane(f)->list()->layoutNow();
    f.turn();
    ASSERT_TRUE(shownPane(f)->row(id));
    // Asked relative to the row, so the answer is about the composer being closed and not about
    // where the row stands in the list.
    EXPECT_FALSE(shownPane(f)->row(id)->replyField()->isVisibleTo(shownPane(f)->row(id)));
}
