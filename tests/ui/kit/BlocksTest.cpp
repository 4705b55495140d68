/*
 * Builds the blocks and buttons of the kit as real widgets and drives them with simulated clicks,
 * keys and pointer moves, counting the callbacks that arrive. ThemeFixture supplies the theme for
 * the themed widgets and lives longer than they do. Tests that depend on focus or the keyboard
 * first show their window through showActive, because an inactive window gives its children no
 * focus. Animated or delayed effects are waited for with a limit of ten seconds, which ends early
 * once the condition holds.
 */
#include "model/CallEvent.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/ConsoleBlocks.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/KeyActions.h"
#include "ui/kit/Layout.h"
#include "ui/kit/TextLabel.h"
#include "support/ActiveWindow.h"
#include "support/ThemeFixture.h"

#include <QLineEdit>
#include <QTextDocumentFragment>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;

TEST(CallCue, NamesTheCallerByTheFirstUsableNameAndTheNumberWhenItDiffers)
{
    struct Case {
        std::optional<QString> resolved, contact, number;
        const char16_t* line;
    };
    // The resolved name wins over the contact name, and the number stands in when neither is
    // usable. An empty contact counts as missing, like a null one. The number follows after a
    // middle dot only when it adds something: a contact saved as 555 with the number 555 gives
    // just 555.
    const Case cases[] = {
        {std::nullopt, QString(), QStringLiteral("+4915112345"), u"+4915112345"},
        {std::nullopt, QStringLiteral("Ada"), QStringLiteral("+4915112345"), u"Ada \u00B7 +4915112345"},
        {std::nullopt, QString(), QString(), u"Unknown caller"},
        {std::nullopt, std::nullopt, std::nullopt, u"Unknown caller"},
        {QStringLiteral("Ada Lovelace"), QStringLiteral("Ada"), std::nullopt, u"Ada Lovelace"},
        {QStringLiteral("Ada Lovelace"), QStringLiteral("Ada"), QStringLiteral("555"), u"Ada Lovelace \u00B7 555"},
        {std::nullopt, QStringLiteral("555"), QStringLiteral("555"), u"555"},
    };
    for (const Case& c : cases) {
        CallEvent call;
        call.contactName = c.contact;
        call.phoneNumber = c.number;
        EXPECT_EQ(CallCue::callerLine(call, c.resolved), QString::fromUtf16(c.line));
    }
}

TEST(CallCue, MutesOnlyWhenThePhoneIsReachableAndTheCallIsReal)
{
    struct Case {
        bool reachable, preview, canMute;
    };
    // Muting needs a reachable phone and a call that is no preview; dismissing works in each of
    // these cases.
    for (const Case& c : {Case {true, false, true}, Case {false, false, false}, Case {true, true, false}}) {
        nimbrel::testing::ThemeFixture fixture;
        int mutes = 0, dismissals = 0;
        // The counters are declared before the cue because its callbacks hold references to them.
        CallCue cue(fixture.theme, CallEvent {}, {.isReachable = c.reachable, .isPreview = c.preview,
                                                  .onMute = [&] { ++mutes; }, .onDismiss = [&] { ++dismissals; }});
        cue.show();
        // The click is sent even when muting is unavailable, and the count then has to stay at 0.
        QTest::mouseClick(cue.muteButton(), Qt::LeftButton);
        QTest::mouseClick(cue.dismissButton(), Qt::LeftButton);
        EXPECT_EQ(mutes, c.canMute ? 1 : 0);
        // An unavailable button stays visible but is drawn at 0.45 opacity, with its name and
        // tooltip unchanged.
        EXPECT_EQ(cue.muteButton()->drawnOpacity(), c.canMute ? 1.0 : 0.45);
        EXPECT_EQ(dismissals, 1);
        EXPECT_EQ(cue.muteButton()->accessibleName(), u"Mute ringer");
        EXPECT_EQ(cue.muteButton()->toolTip(), u"Silence the ringer on your phone");
        EXPECT_EQ(cue.dismissButton()->accessibleName(), u"Dismiss call");
    }
}

TEST(Toast, ShowsItsButtonOnlyWithBothATitleAndAnAction)
{
    nimbrel::testing::ThemeFixture fixture;
    // Counts the buttons among all descendants. A temporary Toast lives until the end of the full
    // expression, long enough to be searched.
    const auto buttons = [](const Toast& toast) { return toast.findChildren<TextButton*>().size(); };
    EXPECT_EQ(buttons(Toast(fixture.theme, QStringLiteral("checkmark.circle.fill"), QStringLiteral("Sent"),
                            QStringLiteral("Undo"), [] {})), 1);
    // The empty braces make an empty callback: a title with nothing to run gets no button.
    EXPECT_EQ(buttons(Toast(fixture.theme, QStringLiteral("checkmark.circle.fill"), QStringLiteral("Sent"),
                            QStringLiteral("Undo"), {})), 0);
    EXPECT_EQ(buttons(Toast(fixture.theme, QStringLiteral("checkmark.circle.fill"), QStringLiteral("Sent"),
                            std::nullopt, [] {})), 0);
}

TEST(EmptyState, ShowsOnlyWhatItIsGivenAndAlwaysTheProminentActionAndThePhoneButton)
{
    nimbrel::testing::ThemeFixture fixture;
    // The returned widget has no parent, so the test owns it and frees its children with it.
    std::unique_ptr<QWidget> bare(makeEmptyState(fixture.theme, {.symbol = QStringLiteral("bell"),
                                                                 .title = QStringLiteral("No notifications")}));
    // The title is the one label; a message that is not given leaves no empty label behind.
    EXPECT_EQ(bare->findChildren<TextLabel*>().size(), 1);
    EXPECT_TRUE(bare->findChildren<QAbstractButton*>().isEmpty());

    int pairs = 0, demos = 0;
    std::unique_ptr<QWidget> full(makeEmptyState(
        fixture.theme, {.symbol = QStringLiteral("bell"), .title = QStringLiteral("No notifications"),
                        .message = QStringLiteral("Pair a phone"), .actionTitle = QStringLiteral("Pair & Connect"),
                        .action = [&] { ++pairs; }, .secondaryActionTitle = QStringLiteral("Explore the demo"),
                        .secondaryAction = [&] { ++demos; }}));
    full->show();
    auto* action = full->findChild<ActionButton*>();
    ASSERT_TRUE(action);
    EXPECT_TRUE(action->prominent());
    // Assistive tools get the title with a single ampersand, while the button text below doubles
    // it, since Qt would read a single one as a mnemonic mark.
    EXPECT_EQ(action->accessibleName(), u"Pair & Connect");
    EXPECT_EQ(action->text(), u"Pair && Connect") << "no mnemonic is read into the title";
    // The secondary action is the icon button, which carries its title as a tooltip.
    auto* phone = full->findChild<IconButton*>();
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->toolTip(), u"Explore the demo");
    QTest::mouseClick(action, Qt::LeftButton);
    QTest::mouseClick(phone, Qt::LeftButton);
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(demos, 1);
}

TEST(ActionButton, ShrinksWhilePressedAndWorksFromTheKeyboard)
{
    nimbrel::testing::ThemeFixture fixture;
    QWidget window;
    // The window owns the button and deletes it.
    auto* button = new ActionButton(fixture.theme, QStringLiteral("Refresh"), false, &window);
    int clicks = 0;
    button->onClick([&] { ++clicks; });
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    QTest::mousePress(button, Qt::LeftButton);
    // The scale eases toward 0.97 over time, so the test waits for it to come close before
    // measuring. The button is held down meanwhile, as a release would send it back to 1.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->pressScale() <= 0.9701; }, 10000));
    EXPECT_NEAR(button->pressScale(), 0.97, 1e-3);
    // Releasing over the button completes the first of the three clicks counted below; Space and
    // Return add the others.
    QTest::mouseRelease(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->pressScale() >= 0.9999; }, 10000));
    EXPECT_EQ(button->pressScale(), 1.0);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    // A click from the keyboard may arrive after the key event, hence the wait before the count.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 3; }, 10000));
    EXPECT_EQ(clicks, 3);
}

TEST(KitButton, ShowsThePointingHandOnceThePointerIsOverIt)
{
    nimbrel::testing::ThemeFixture fixture;
    QWidget window;
    window.resize(240, 120);
    auto* button = new ActionButton(fixture.theme, QStringLiteral("Refresh"), false, &window);
    button->move(10, 10);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    // The pointer is first put on an empty part of the window, so the next move really enters the
    // button.
    QTest::mouseMove(&window, QPoint(220, 110));
    QTest::mouseMove(button, button->rect().center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->cursor().shape() == Qt::PointingHandCursor; }, 10000));
}

TEST(KitButton, RingsItsFocusFromTheKeyboardNotFromAClick)
{
    nimbrel::testing::ThemeFixture fixture;
    QWidget window;
    auto* first = new ActionButton(fixture.theme, QStringLiteral("Refresh"), false, &window);
    auto* second = new ActionButton(fixture.theme, QStringLiteral("Send"), false, &window);
    // Placed lower, as it would otherwise cover the first button at the window's origin.
    second->move(0, 60);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    // The click gives focus without a ring. A key pressed afterwards, even Shift alone, brings the
    // ring up on the control that already has the focus.
    QTest::mouseClick(first, Qt::LeftButton);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_FALSE(first->showsFocusRing());
    QTest::keyClick(first, Qt::Key_Shift);
    EXPECT_TRUE(first->showsFocusRing());
    // Tab moves the focus on, and the ring has to go with it and leave the first button.
    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_TRUE(second->showsFocusRing());
    EXPECT_FALSE(first->showsFocusRing());
}

TEST(Chip, FollowsTheAccentUnlessTinted)
{
    nimbrel::testing::ThemeFixture fixture;
    Chip plain(fixture.theme, QStringLiteral("phone.fill"), 30);
    Chip tinted(fixture.theme, QStringLiteral("phone.fill"), 30, QColor(Qt::red));
    // Samples 3 pixels in from the left edge, halfway down a chip 30 pixels high.
    const auto centre = [](Chip& chip) { return chip.grab().toImage().pixelColor(3, 15); };
    const QColor before = centre(plain);
    const QColor tintedBefore = centre(tinted);
    fixture.appearance.chooseCustomHex(QStringLiteral("#0000FF"));
    // Lets the new accent reach the chips before they are drawn again.
    QCoreApplication::processEvents();
    EXPECT_NE(centre(plain), before);
    EXPECT_EQ(centre(tinted), tintedBefore);
    EXPECT_EQ(plain.size(), QSize(30, 30));
}

TEST(ThumbnailKeyActions, OpensOnSpaceAndReturnAndSavesOnlyOnCtrlS)
{
    QWidget window;
    auto* thumbnail = new QWidget(&window);
    int opens = 0, saves = 0;
    thumbnailKeyActions(thumbnail, [&] { ++opens; }, [&] { ++saves; });
    auto* unsaveable = new QWidget(&window);
    // Without a save callback the widget opens as usual and ignores Ctrl+S.
    thumbnailKeyActions(unsaveable, [&] { ++opens; });
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    thumbnail->setFocus();
    QTest::keyClick(thumbnail, Qt::Key_Space);
    // A second Return press follows with no release between, as when the key is held. With Space
    // before them that makes three opens.
    QTest::sendKeyEvent(QTest::Press, thumbnail, Qt::Key_Return, QString(), Qt::NoModifier); // held: repeats
    QTest::keyEvent(QTest::Press, thumbnail, Qt::Key_Return);
    EXPECT_EQ(opens, 3);
    QTest::keyClick(thumbnail, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+Shift+S and a bare S must not save, so the count stays at the one from Ctrl+S.
    QTest::keyClick(thumbnail, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(thumbnail, Qt::Key_S);
    EXPECT_EQ(saves, 1);
    unsaveable->setFocus();
    // The other thumbnail in this window can save, but it does not have the focus and must not
    // react.
    QTest::keyClick(unsaveable, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
}

TEST(BindFocus, ReadsTheFocusedIdAndMovesFocusWhenSet)
{
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    // Declared after the window, so gone before it: the window takes the
    // focus away as it is destroyed, which must not write to it.
    Observable<std::optional<QString>> focus;
    bindFocus(first, &focus, QStringLiteral("first"));
    bindFocus(second, &focus, QStringLiteral("second"));
    // A null observable is accepted and changes nothing: the field still answers to the id second.
    bindFocus(second, nullptr, QStringLiteral("ignored"));
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    first->setFocus();
    // Gaining focus writes the id at once. The other direction, from a set value to a moved focus,
    // is checked after events are processed.
    EXPECT_EQ(focus.peek(), u"first");
    focus.set(QStringLiteral("second"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(focus.peek(), u"second");
}

TEST(PlainText, TooltipsShowTextThatLooksLikeMarkupAsItself)
{
    nimbrel::testing::ThemeFixture fixture;
    const QString name = QStringLiteral("<b>Ada</b> & <i>Bob</i>");
    // Reads the tooltip back as rich text, the way Qt shows a tip that looks like markup, to
    // compare what a person would see.
    const auto shown = [](const QString& tip) { return QTextDocumentFragment::fromHtml(tip).toPlainText(); };
    IconButton button(fixture.theme, {.symbol = QStringLiteral("person.fill")}, name);
    EXPECT_EQ(shown(button.toolTip()), name);
    // Filled in by into() during the build; the built widget tree owns the label.
    TextLabel* label = nullptr;
    std::unique_ptr<QWidget> built(
        layout::build(fixture.theme, layout::text(QStringLiteral("Ada")).tooltip(name).into(label)));
    EXPECT_EQ(shown(label->toolTip()), name);
    // This text does not look like markup, so Qt shows it as plain text, and an escaped ampersand
    // would appear as its entity.
    IconButton plain(fixture.theme, {.symbol = QStringLiteral("person.fill")}, QStringLiteral("Ada & Bob"));
    EXPECT_EQ(plain.toolTip(), u"Ada & Bob") << "plain text stays as it is";
}
