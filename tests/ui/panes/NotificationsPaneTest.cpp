/*
 * Drives the notifications pane on its own and checks both what it shows and what it sends to the
 * phone. Most tests follow one path: pair, push a list, show the pane, act on a row's controls,
 * settle, then compare the transport's record or the row's texts. The transport records commands
 * and replies apart, and a reply can be made to fail. Commands are cleared after the pane is shown
 * where a test compares the full record, because making a pane already sends a refresh.
 */
#include "NotificationsFixture.h"

#include "ui/kit/BorderedButton.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextLabel.h"
#include "ui/panes/BannersDeniedNudge.h"
#include "ui/kit/NotificationIconGlyph.h"

#include <QActionGroup>
#include <QMenu>
#include <QScrollBar>
#include <QApplication>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace command = device_command;

namespace {

// Keeps the commands of type T in the order they were sent and skips the others, so a test can
// count one kind without listing the rest.
template <typename T>
QList<T> sentOf(const MockTransport& transport)
{
    QList<T> found;
    for (const DeviceCommand& sent : transport.sentCommands) {
        if (const auto* match = std::get_if<T>(&sent))
            found.append(*match);
    }
    return found;
}

// Reads only the kit's labels, so the text of a button or an input field is not in the result.
// Visibility is relative to root: passing a row leaves out the rest of the pane.
QStringList shownTexts(const QWidget* root)
{
    QStringList texts;
    for (const TextLabel* label : root->findChildren<TextLabel*>()) {
        if (label->isVisibleTo(root) && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

// A failed ASSERT returns from this helper, not from the calling test, which is marked as failed
// but runs on. The button has to be visible on screen here, a stricter demand than the
// isVisibleTo() used for reading texts.
void click(QWidget* button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

TEST(NotificationsPane, ListsTheHubsOrderAndAsksForAFreshListEachTimeItIsMade)
{
    NotificationsFixture f;
    f.pairReachable();
    f.notifications({notificationOf(u"a"_s), notificationOf(u"b"_s), notificationOf(u"c"_s)});
    // Cleared after pairing and before show(), so the one refresh counted below comes from making
    // the pane.
    f.transport.sentCommands.clear();
    NotificationsPane& pane = f.show();
    EXPECT_EQ(sentOf<command::RefreshNotifications>(f.transport).size(), 1);
    EXPECT_EQ(pane.list()->keys(), (QList<QString> {u"a"_s, u"b"_s, u"c"_s}));
    // A divider under every row but the last.
    const auto dividers = [&](const QString& id) {
        int shown = 0;
        for (const RowDivider* divider : f.row(id)->findChildren<RowDivider*>())
            shown += divider->isVisibleTo(f.row(id)) ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(dividers(u"a"_s), 1);
    EXPECT_EQ(dividers(u"c"_s), 0);
    // Row a was first and is now last, so it has to lose its divider although the notification
    // itself has not changed.
    f.notifications({notificationOf(u"b"_s), notificationOf(u"a"_s)});
    EXPECT_EQ(pane.list()->keys(), (QList<QString> {u"b"_s, u"a"_s}));
    EXPECT_EQ(dividers(u"a"_s), 0);
}

TEST(NotificationsPane, WithoutAPhoneOffersPairingAndTheDemoOnlyWhenItIsNotRunning)
{
    for (const bool demoRunning : {false, true}) {
        NotificationsFixture f;
        PaneContext context = f.context();
        // An empty callback tells the pane that there is no demo to offer. It must be emptied
        // before the pane is built from the context.
        if (demoRunning)
            context.exploreDemo = {};
        // Built by hand because show() makes its own context, in which exploreDemo is always set.
        // No phone is paired in this test.
        f.pane = std::make_unique<NotificationsPane>(context);
        f.pane->resize(520, 640);
        f.pane->show();
        f.settle();
        EXPECT_TRUE(shownTexts(f.pane.get()).contains(u"No Device Connected"_s));
        EXPECT_TRUE(shownTexts(f.pane.get()).contains(u"Pair an Android phone to mirror its notifications here."_s));
        QWidget* pairButton = nullptr;
        IconButton* demoButton = nullptr;
        for (QAbstractButton* button : f.pane->findChildren<QAbstractButton*>()) {
            if (button->text() == u"Pair a Device"_s)
                pairButton = button;
            // The demo button is an icon button, so it is known by its accessible name rather than
            // by its text.
            if (auto* icon = qobject_cast<IconButton*>(button); icon && icon->accessibleName() == u"Explore a Demo Device"_s)
                demoButton = icon;
        }
        click(pairButton);
        EXPECT_EQ(f.pairPresses, 1);
        // Holds both ways: the button must be there when the demo can be started and must be
        // missing when it is already running.
        EXPECT_EQ(demoButton != nullptr, !demoRunning);
        if (demoButton) {
            click(demoButton);
            EXPECT_EQ(f.demoPresses, 1);
        }
    }
}

TEST(NotificationsPane, AnEmptyListSaysSo)
{
    NotificationsFixture f;
    f.pairReachable();
    // Paired and reachable with no list pushed, which must read differently from having no device
    // at all.
    NotificationsPane& pane = f.show();
    EXPECT_TRUE(shownTexts(&pane).contains(u"No Notifications"_s));
    EXPECT_TRUE(shownTexts(&pane).contains(u"Notifications from your phone will appear here."_s));
    f.notifications({notificationOf(u"a"_s)});
    EXPECT_FALSE(shownTexts(&pane).contains(u"No Notifications"_s));
}

TEST(NotificationsPane, DismissHideAndActionsSendTheirCommandsWithTheIdAndTheTitleAsListed)
{
    NotificationsFixture f;
    f.pairReachable();
    PhoneNotification clearable = notificationOf(u"n1"_s);
    // The ampersand is part of the phone's own label. The command must carry it back as "&Delete",
    // while the button shows it escaped for Qt.
    clearable.actions = {u"Mark read"_s, u"&Delete"_s};
    PhoneNotification sticky = notificationOf(u"n2"_s, u"Music"_s, u"Playing"_s);
    sticky.isClearable = false;
    f.notifications({clearable, sticky});
    f.show();
    f.transport.sentCommands.clear();

    NotificationRow* row = f.row(u"n1"_s);
    ASSERT_TRUE(row);
    // Only one of the two buttons shows in a row: dismiss for a clearable notification, hide for
    // one that is not.
    EXPECT_FALSE(row->hideButton()->isVisibleTo(row));
    click(row->dismissButton());
    const QList<BorderedButton*> actions = row->actionButtons();
    ASSERT_EQ(actions.size(), 2);
    // The dismissal was only recorded and no new list has come, so the row is still there and its
    // actions can be pressed.
    click(actions[1]);
    NotificationRow* stickyRow = f.row(u"n2"_s);
    EXPECT_FALSE(stickyRow->dismissButton()->isVisibleTo(stickyRow));
    click(stickyRow->hideButton());
    f.settle();
    // The whole record in order: one command for each of the three clicks, with the refresh from
    // show() cleared beforehand.
    EXPECT_EQ(f.transport.sentCommands,
              (QList<DeviceCommand> {command::DismissNotification {u"n1"_s},
                                     command::TriggerNotificationAction {u"n1"_s, u"&Delete"_s},
                                     command::HideNotificationLocally {u"n2"_s}}));
    // The name is made of app and title, "Chat" and "Ann" here, so that the dismiss buttons of
    // several rows can be told apart by a screen reader.
    EXPECT_EQ(row->dismissButton()->accessibleName(), u"Dismiss Chat notification, Ann"_s);
    EXPECT_EQ(stickyRow->hideButton()->accessibleName(), u"Hide Music notification on this computer, Playing"_s);

    // Offline: dismiss and actions wait for the phone; hiding does not.
    f.apply(device_event::ReachabilityChanged {false});
    f.settle();
    EXPECT_FALSE(row->dismissButton()->isEnabled());
    EXPECT_FALSE(actions[0]->isEnabled());
    // Hiding happens on this computer alone, so it needs no reachable phone.
    EXPECT_TRUE(stickyRow->hideButton()->isEnabled());
}

TEST(NotificationsPane, AReplyGoesOutTrimmedAndARefusedOneKeepsTheDraftAndWarnsUntilTheNextEdit)
{
    NotificationsFixture f;
    f.pairReachable();
    PhoneNotification chat = notificationOf(u"n1"_s);
    chat.replyId = u"r1"_s;
    f.notifications({chat});
    f.show();
    NotificationRow* row = f.row(u"n1"_s);
    const QList<BorderedButton*> buttons = row->actionButtons();
    // No actions and a reply id give exactly one button; the count is checked before the index is
    // used.
    ASSERT_EQ(buttons.size(), 1); // only "Reply"
    EXPECT_EQ(buttons[0]->text(), u"Reply"_s);
    click(buttons[0]);
    f.settle();
    TextField* field = row->replyField();
    ASSERT_TRUE(field && field->isVisible());
    EXPECT_TRUE(field->hasFocus());

    // Only spaces: nothing to send, by button or Return.
    QTest::keyClicks(field, u"   "_s);
    EXPECT_FALSE(row->sendButton()->isEnabled());
    QTest::keyClick(field, Qt::Key_Return);
    f.settle();
    EXPECT_TRUE(f.transport.sentNotificationReplies.isEmpty());

    // The transport still records a refused reply, so what was sent can be compared even though it
    // failed.
    f.transport.sendNotificationReplyResult = false;
    QTest::keyClicks(field, u"on my way "_s);
    QTest::keyClick(field, Qt::Key_Return);
    f.settle();
    // The field holds three spaces, "on my way" and one more space. Only the text sent is trimmed;
    // the draft stays exactly as typed.
    EXPECT_EQ(f.transport.sentNotificationReplies,
              (QList<QPair<QString, QString>> {{u"n1"_s, u"on my way"_s}}));
    EXPECT_TRUE(shownTexts(row).contains(NotificationRow::warningText()));
    EXPECT_EQ(field->text(), u"   on my way "_s);
    EXPECT_TRUE(field->isVisible());

    // Removes just the trailing space. The trimmed reply would be the same, yet any edit is enough
    // to take the warning away.
    QTest::keyClick(field, Qt::Key_Backspace);
    f.settle();
    EXPECT_FALSE(shownTexts(row).contains(NotificationRow::warningText()));

    f.transport.sendNotificationReplyResult = true;
    click(row->sendButton());
    f.settle();
    // Two, because the refused attempt counts as well.
    EXPECT_EQ(f.transport.sentNotificationReplies.size(), 2);
    EXPECT_FALSE(field->isVisible()); // closed
    // The composer closed after a successful send; opened again, it must not bring back the draft
    // that went out.
    click(buttons[0]);
    f.settle();
    EXPECT_TRUE(row->replyField()->text().isEmpty());

    // Offline the composer stays usable but the send waits.
    QTest::keyClicks(row->replyField(), u"later"_s);
    f.apply(device_event::ReachabilityChanged {false});
    f.settle();
    EXPECT_FALSE(row->sendButton()->isEnabled());
}

TEST(NotificationsPane, TheReplyFieldTakesTheFocusAtOnceAndAgainAfterAMomentAndShowsClearOfTheEdge)
{
    NotificationsFixture f;
    f.pairReachable();
    QList<PhoneNotification> many;
    for (int i = 0; i < 40; ++i) {
        // Ids are padded to two digits, such as n07, and each notification is a minute older than
        // the one before. Forty of them are more than the pane can show at once.
        PhoneNotification n = notificationOf(u"n%1"_s.arg(i, 2, 10, QChar(u'0')));
        n.replyId = u"r"_s;
        n.receivedAt = f.clock.now().addSecs(-i * 60);
        many.append(n);
    }
    f.notifications(many);
    NotificationsPane& pane = f.show();
    KeyedList* list = pane.list();
    // The last row in sight, its composer about to open below the edge.
    QString lowest;
    // The keys run from top to bottom and each match overwrites the last, so the lowest row that
    // starts above the viewport's bottom edge remains. Rows without a widget are passed over.
    for (const QString& id : list->keys()) {
        QWidget* built = list->rowWidget(id);
        if (built && built->isVisible() && built->geometry().top() < list->viewport()->height())
            lowest = id;
    }
    ASSERT_FALSE(lowest.isEmpty());
    NotificationRow* row = f.row(lowest);
    click(row->actionButtons().last());
    f.settle();
    TextField* field = row->replyField();
    EXPECT_TRUE(field->hasFocus());
    // Takes the focus away on purpose: if the field has it again after 150 ms of the fixture's
    // clock, the pane has asked for it a second time.
    list->setFocus();
    f.clock.advance(150ms);
    EXPECT_TRUE(field->hasFocus());
    // Layout and delayed steps can each set off the other, so the event loop and the clock are
    // moved on in turn.
    for (int pass = 0; pass < 3; ++pass) {
        f.settle();
        f.clock.advance(150ms);
    }
    // Measured in the viewport's coordinates, with at least 10 pixels free above and below. In a
    // viewport 600 high, a field 30 high may start anywhere from 10 to 560.
    const int top = field->mapTo(list->viewport(), QPoint(0, 0)).y();
    EXPECT_GE(top, 10);
    EXPECT_LE(top + field->height() + 10, list->viewport()->height());
}

TEST(NotificationsPane, DraftComposerAndWarningAreKeptPerNotificationWhileTheRowIsOutOfSight)
{
    NotificationsFixture f;
    f.pairReachable();
    QList<PhoneNotification> many;
    // Two hundred rows put the first ones far enough out of sight for the list to drop their
    // widgets.
    for (int i = 0; i < 200; ++i) {
        PhoneNotification n = notificationOf(u"n%1"_s.arg(i, 3, 10, QChar(u'0')));
        n.replyId = u"r"_s;
        n.receivedAt = f.clock.now().addSecs(-i * 60);
        many.append(n);
    }
    f.notifications(many);
    NotificationsPane& pane = f.show();
    const QString first = pane.list()->keys().first();
    const QString second = pane.list()->keys().at(1);
    click(f.row(first)->actionButtons().last());
    f.settle();
    f.transport.sendNotificationReplyResult = false;
    QTest::keyClicks(f.row(first)->replyField(), u"draft"_s);
    QTest::keyClick(f.row(first)->replyField(), Qt::Key_Return);
    // The second row has an open composer but no draft, so being open has to be remembered apart
    // from the text.
    click(f.row(second)->actionButtons().last()); // open, nothing typed
    f.settle();
    // The focus goes to the list first, so neither reply field holds it while its row is scrolled
    // away.
    pane.list()->setFocus();
    pane.list()->verticalScrollBar()->setValue(pane.list()->verticalScrollBar()->maximum());
    f.settle();
    // Shows that the widget really went; otherwise the checks below would only prove that a living
    // row keeps its own state.
    EXPECT_EQ(f.row(second), nullptr); // gone from the list's widgets
    pane.list()->verticalScrollBar()->setValue(0);
    f.settle();
    // These are new lookups after the scroll back, and the state must come from outside the row
    // widgets.
    ASSERT_TRUE(f.row(first) && f.row(second));
    EXPECT_EQ(f.row(first)->replyField()->text(), u"draft"_s);
    EXPECT_TRUE(f.row(first)->replyField()->isVisible());
    EXPECT_TRUE(shownTexts(f.row(first)).contains(NotificationRow::warningText()));
    EXPECT_TRUE(f.row(second)->replyField()->isVisible());

    // A notification that leaves the list and comes back starts afresh.
    f.notifications(many.mid(1));
    f.notifications(many);
    EXPECT_FALSE(f.row(first)->replyField()->isVisible());
}

TEST(NotificationsPane, ThePolicyMenuIsOneExclusiveGroupAndEachChoiceReachesThePhone)
{
    NotificationsFixture f;
    f.pairReachable();
    // The name has a leading space and an ampersand to show three treatments: the tooltip keeps it
    // as it is, the menu doubles the ampersand, and the policy is stored under "tom & jerry",
    // trimmed and in lower case.
    f.notifications({notificationOf(u"n1"_s, u" Tom & Jerry"_s)});
    f.show();
    NotificationRow* row = f.row(u"n1"_s);
    EXPECT_EQ(row->policyControl()->toolTip(), u"Notifications from  Tom & Jerry: Show"_s);
    click(row->policyControl());
    QMenu* menu = row->policyMenu();
    ASSERT_TRUE(menu && menu->isVisible());
    const QList<QAction*> items = menu->actions();
    // A disabled heading followed by the three choices, which share one action group.
    ASSERT_EQ(items.size(), 4);
    // In a menu a single ampersand would mark a mnemonic and vanish; doubled, it shows as one.
    EXPECT_EQ(items[0]->text(), u"Notifications from  Tom && Jerry"_s);
    EXPECT_FALSE(items[0]->isEnabled());
    QActionGroup* group = items[1]->actionGroup();
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions().size(), 3);
    // An app without a stored policy counts as Show, so the first choice is checked from the
    // start.
    EXPECT_TRUE(items[1]->isChecked());
    f.transport.sentCommands.clear();
    items[3]->trigger(); // Off
    f.settle();
    EXPECT_EQ(f.hub->notificationPolicy(u"tom & jerry"_s), NotificationAppPolicy::off);
    const auto sent = sentOf<command::SetNotificationPolicies>(f.transport);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].policies, (QHash<QString, NotificationAppPolicy> {{u"tom & jerry"_s, NotificationAppPolicy::off}}));
    // The transport filters the app out; here the hub's list keeps it, and the symbol follows.
    EXPECT_EQ(row->policyControl()->toolTip(), u"Notifications from  Tom & Jerry: Off"_s);
    row->choosePolicy(NotificationAppPolicy::show);
    f.settle();
    // Show is the default and is not stored. Choosing it removes the app's entry, and the phone
    // gets the full set of policies, which is now empty.
    EXPECT_TRUE(sentOf<command::SetNotificationPolicies>(f.transport).last().policies.isEmpty());
}

TEST(NotificationsPane, AStillPictureHasNoMenuAndNoField)
{
    NotificationsFixture f;
    f.pairReachable();
    PhoneNotification chat = notificationOf(u"n1"_s);
    chat.replyId = u"r"_s;
    f.notifications({chat});
    // The last argument asks for a static render, in which the rows are built without their menu
    // and input field.
    f.show(std::nullopt, false, true);
    NotificationRow* row = f.row(u"n1"_s);
    EXPECT_EQ(row->policyControl(), nullptr);
    EXPECT_TRUE(row->findChildren<QMenu*>().isEmpty());
    // The Reply button still opens the composer; a plain label with the placeholder text stands
    // where the field would be.
    click(row->actionButtons().last());
    f.settle();
    EXPECT_EQ(row->replyField(), nullptr);
    EXPECT_TRUE(shownTexts(row).contains(u"Reply\u2026"_s));
}

TEST(NotificationsPane, PhoneTextShowsAsItStandsAndNeverAsMarkupOrAMnemonic)
{
    NotificationsFixture f;
    f.pairReachable();
    const QString markup = u"<b>bold</b> &amp; <a href='x'>link</a>"_s;
    const QString rightToLeft = u"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"_s;
    // Ten thousand letters without a space, so there is nowhere to wrap between words.
    const QString huge = QString(10000, u'w');
    PhoneNotification n = notificationOf(u"n1"_s, u"<b>&App</b>"_s, markup, huge);
    n.actions = {u"&Delete"_s, rightToLeft, huge.left(300)};
    // An hour ahead gives a negative age, which has to read "now".
    n.receivedAt = f.clock.now().addSecs(3600); // the phone's clock runs ahead
    PhoneNotification hebrew = notificationOf(u"n2"_s, rightToLeft, rightToLeft, huge);
    f.notifications({n, hebrew});
    NotificationsPane& pane = f.show();
    NotificationRow* row = f.row(u"n1"_s);
    // Plain text is set on every label, since Qt's automatic format would render the markup in the
    // title.
    for (const TextLabel* label : row->findChildren<TextLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().left(40).toStdString();
    EXPECT_EQ(row->titleLabel()->text(), markup);
    EXPECT_EQ(row->ageLabel()->text(), u"now"_s);
    // Qt takes a shortcut from an ampersand in a button's text, so "&Delete" unescaped would
    // answer to Alt+D.
    for (QAbstractButton* button : row->findChildren<QAbstractButton*>())
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->text().toStdString();
    EXPECT_EQ(row->actionButtons()[0]->text(), u"&&Delete"_s);
    // The tooltip shows the app's name as it stands, read as Qt reads a tooltip.
    const QString tip = row->policyControl()->toolTip();
    QTextDocument tipShown;
    // Qt makes the same guess when it shows a tooltip. The text is therefore read the way a person
    // would see it, whether the tooltip was escaped as HTML or left plain.
    if (Qt::mightBeRichText(tip))
        tipShown.setHtml(tip);
    else
        tipShown.setPlainText(tip);
    EXPECT_TRUE(tipShown.toPlainText().contains(u"<b>&App</b>"_s)) << tip.toStdString();
    // The long texts stay within a row: the title one line, the body three.
    const int lineHeight = row->titleLabel()->fontMetrics().lineSpacing();
    // The limits are counted in lines of the title's font, so they hold for any font size. The
    // second row has no actions and gets the tighter one.
    EXPECT_LT(row->height(), 20 * lineHeight);
    EXPECT_LE(row->width(), pane.list()->viewport()->width());
    EXPECT_LT(f.row(u"n2"_s)->height(), 12 * lineHeight);
    f.picture().save(paneScreenshotPath(u"notifications-bad-input"_s));
}

TEST(NotificationsPane, ContentHiddenReplacesTitleAndBodyAndKeepsTheTitleOutOfTheLabels)
{
    NotificationsFixture f;
    f.pairReachable();
    PhoneNotification hidden = notificationOf(u"n1"_s, u"Bank"_s, u"secret"_s, u"more"_s);
    hidden.isContentHidden = true;
    hidden.isUnread = false;
    f.notifications({hidden});
    f.show();
    NotificationRow* row = f.row(u"n1"_s);
    const QStringList texts = shownTexts(row);
    EXPECT_TRUE(texts.contains(u"Content hidden"_s));
    EXPECT_FALSE(texts.contains(u"secret"_s));
    EXPECT_FALSE(texts.contains(u"more"_s));
    // With the content shown, the name would end in ", secret". The app's name stays, since only
    // title and body are hidden.
    EXPECT_EQ(row->dismissButton()->accessibleName(), u"Dismiss Bank notification"_s);
}

TEST(NotificationsPane, TheIconIsDecodedOnTheCachesWorkersOrTheSymbolStands)
{
    NotificationsFixture f;
    f.pairReachable();
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const QString good = f.folder.file(u"icon.png"_s);
    ASSERT_TRUE(icon.save(good));
    const QString junk = f.folder.file(u"junk.png"_s);
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .png but the content does not decode, so this row has to keep its symbol.
    file.write("not a picture at all");
    file.close();
    PhoneNotification pictured = notificationOf(u"n1"_s);
    pictured.iconFileURL = QUrl::fromLocalFile(good);
    PhoneNotification broken = notificationOf(u"n2"_s);
    broken.iconFileURL = QUrl::fromLocalFile(junk);
    f.notifications({pictured, broken});
    f.show();
    // Waits for the workers; the finished picture may still need the event loop to reach the row,
    // hence the spin that follows.
    f.images.waitForDecodes();
    ASSERT_TRUE(spinUntil([&] { return f.row(u"n1"_s)->glyph()->showsPicture(); }, patience));
    f.settle();
    // Checked only after the decodes are done and the good picture has arrived, as before that no
    // row would show one.
    EXPECT_FALSE(f.row(u"n2"_s)->glyph()->showsPicture());
    // The cache is asked for the size in device pixels: 30 by 30 at a ratio of 1, 60 by 60 at a
    // ratio of 2.
    EXPECT_FALSE(f.images.cached(good, QSize(30, 30) * f.row(u"n1"_s)->devicePixelRatioF()).isNull());
}

// The phone takes a notification away, as after one of its actions, while
// the pressed button still holds the focus.
// A reply sent from the keyboard leaves the keyboard on its row's Reply
// button: a second Return opens the reply again and dismisses nothing; and
// should the row then go, on the list, not on the next row's buttons.
TEST(NotificationsPane, AfterAReplyFromTheKeyboardTheKeyboardStaysOnTheRowAnswered)
{
    NotificationsFixture f;
    f.pairReachable();
    PhoneNotification chat = notificationOf(u"n1"_s);
    chat.replyId = u"r1"_s;
    f.notifications({chat, notificationOf(u"n2"_s)});
    f.show();
    NotificationRow* row = f.row(u"n1"_s);
    // The notification has no actions, so Reply is its only button. The pointer is kept to check
    // later that the focus comes back to this very button.
    BorderedButton* reply = row->actionButtons().last();
    reply->setFocus(Qt::TabFocusReason);
    QTest::keyClick(reply, Qt::Key_Space);
    f.settle();
    ASSERT_TRUE(row->replyField()->hasFocus());
    QTest::keyClicks(row->replyField(), u"on my way"_s);
    QTest::keyClick(row->replyField(), Qt::Key_Return);
    f.settle();
    ASSERT_EQ(f.transport.sentNotificationReplies.size(), 1);
    ASSERT_FALSE(row->replyField()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), reply);
    f.transport.sentCommands.clear();
    // The key goes to whatever holds the focus, as a real key press would, and not to a button
    // picked by the test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Return animates the press before it acts.
    EXPECT_TRUE(spinUntil([&] { return row->replyField()->isVisible(); }, patience)) << "Return opened the reply again";
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());

    QTest::keyClicks(row->replyField(), u"here"_s);
    QTest::keyClick(row->replyField(), Qt::Key_Return);
    f.settle();
    ASSERT_EQ(QApplication::focusWidget(), reply);
    // The row leaves while its Reply button holds the focus, the case in which Qt could move the
    // focus on to a button of the next row.
    f.notifications({notificationOf(u"n2"_s)}); // answered, the phone takes it away
    f.settle();
    ASSERT_EQ(f.row(u"n1"_s), nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(qobject_cast<KeyedList*>(focus)) << qPrintable(focus->accessibleName());
    f.transport.sentCommands.clear();
    // Return on the list must do nothing; on the dismiss button of n2 it would have thrown away a
    // notification nobody chose.
    QTest::keyClick(focus, Qt::Key_Return);
    f.settle();
    EXPECT_TRUE(f.transport.sentCommands.isEmpty());
}

TEST(NotificationsPane, ARowLeavingWhileItHoldsTheFocusHandsItOn)
{
    NotificationsFixture f;
    f.pairReachable();
    QList<PhoneNotification> listed;
    for (int i = 0; i < 2; ++i) {
        PhoneNotification n = notificationOf(u"n%1"_s.arg(i, 2, 10, QChar(u'0')));
        n.actions = {u"Archive"_s};
        listed.append(n);
    }
    f.notifications(listed);
    f.show();
    BorderedButton* archive = f.row(u"n00"_s)->actionButtons().first();
    // The focus is set and checked first, so the button is sure to hold it when its row is taken
    // away.
    archive->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(archive->hasFocus());
    click(archive);
    // The transport only records the action, so the phone's answer, a list without n00, is pushed
    // by hand.
    f.notifications(listed.mid(1));
    EXPECT_EQ(f.row(u"n00"_s), nullptr);
    EXPECT_TRUE(f.row(u"n01"_s));
}
