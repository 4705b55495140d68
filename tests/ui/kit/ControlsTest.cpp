// The toggles, slider, bars, spinner and picker as the keyboard, the mouse
// and accessibility meet them, built as screens build them.
#include "ui/kit/Layout.h"
#include "support/ActiveWindow.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::layout;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {
// Holds what a test needs to put controls on screen. The window is declared after the fixture, so
// it is destroyed first and its controls never outlive the theme they were built with.
struct Screen {
    nimbrel::testing::ThemeFixture fixture;
    std::unique_ptr<QWidget> window;

    // Builds the item with the fixture's theme, replaces any window shown before and expects the
    // new one to become active, since the key and focus checks depend on that. A failed
    // expectation is recorded but does not stop the test. The returned pointer is borrowed: Screen
    // keeps ownership.
    QWidget* show(const Item& item)
    {
        window.reset(build(fixture.theme, item));
        EXPECT_TRUE(nimbrel::testing::showActive(*window));
        return window.get();
    }
};

// Asks Qt for the accessibility interface of a control, so the tests read what a screen reader
// would. Qt keeps the interface in its own cache, so callers must not delete it. A missing one is
// recorded as a failure with the class name, and null is still returned.
QAccessibleInterface* readingOf(QObject* control)
{
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(control);
    EXPECT_TRUE(reading) << control->metaObject()->className();
    return reading;
}

// Lets the event loop deliver what is already queued. The tests call it after setting a model
// directly, so the controls have caught up before they are checked.
void turn()
{
    QCoreApplication::processEvents();
}
} // namespace

// Builds one of each control, checks the facts they share through a table, then the states and
// value interfaces that belong to single controls.
TEST(Controls, EachIsReadWithItsRoleNameValueAndState)
{
    Screen s;
    Observable<bool> copy(true);
    Observable<bool> banners(false);
    Observable<QString> mode(QStringLiteral("autoSwitch"));
    Observable<double> intensity(0.5);
    Observable<QString> style(QStringLiteral("dot"));
    // These pointers stay null until the tree is built; by the time show returns, into has filled
    // in each one. The window owns the controls.
    KitCheckbox* box = nullptr;
    KitCheckbox* mixed = nullptr;
    KitSwitch* onOff = nullptr;
    KitRadioGroup* radios = nullptr;
    KitSlider* slide = nullptr;
    KitProgressBar* bar = nullptr;
    KitProgressBar* busyBar = nullptr;
    KitSpinner* spin = nullptr;
    KitPicker* pick = nullptr;
    s.show(column(
        {.spacing = 4, .padding = 8},
        checkbox(QStringLiteral("Copy automatically"), [&] { return copy.get(); }, [&](bool on) { copy.set(on); })
            .into(box),
        mixedCheckbox(QStringLiteral("All"), [] { return Qt::PartiallyChecked; }, {}).into(mixed),
        toggle(QStringLiteral("Show phone notifications as banners"), [&] { return banners.get(); },
               [&](bool on) { banners.set(on); })
            .into(onOff),
        radioGroup(QStringLiteral("Incoming call behavior"),
                   {{QStringLiteral("autoSwitch"), QStringLiteral("Auto-switch to Calls  (Recommended)")},
                    {QStringLiteral("keepCurrentTab"), QStringLiteral("Keep current tab")}},
                   [&] { return mode.get(); }, [&](const QString& key) { mode.set(key); })
            .into(radios),
        slider(QStringLiteral("Gradient intensity"),
               {.range = {0, 1},
                .value = [&] { return intensity.get(); },
                .onCommit = [&](double v) { intensity.set(v); },
                .valueText = [](double v) { return QStringLiteral("%1 %").arg(std::lround(v * 100)); }})
            .into(slide),
        progressBar(QStringLiteral("Sending files"), [] { return std::optional<double>(0.4); }).into(bar),
        progressBar(QStringLiteral("Importing"), [] { return std::optional<double>(); }).into(busyBar),
        spinner(QStringLiteral("Searching")).into(spin),
        picker(QStringLiteral("Status icon"),
               {{QStringLiteral("robot"), QStringLiteral("Robot")}, {QStringLiteral("dot"), QStringLiteral("Status Dot")}},
               [&] { return style.get(); }, [&](const QString& key) { style.set(key); })
            .into(pick)));

    // One row per control, with the texts in UTF-8. An empty value also matches a null QString,
    // because Qt compares the two as equal.
    struct Expected {
        QObject* control;
        QAccessible::Role role;
        const char* name;
        const char* value;
        bool checked;
    };
    // The table has to come after show, because it reads radios->buttons(). The mixed box is
    // expected to report checked as well, so the mixed state is told apart further down. The
    // slider's text comes from its own valueText, where 0.5 gives lround(50) and so "50 %" with a
    // space, while the bar formats 0.4 itself as "40%".
    const Expected table[] = {
        {box, QAccessible::CheckBox, "Copy automatically", "", true},
        {mixed, QAccessible::CheckBox, "All", "", true},
        {onOff, QAccessible::CheckBox, "Show phone notifications as banners", "", false},
        {radios, QAccessible::Grouping, "Incoming call behavior", "", false},
        {radios->buttons()[0], QAccessible::RadioButton, "Auto-switch to Calls  (Recommended)", "", true},
        {radios->buttons()[1], QAccessible::RadioButton, "Keep current tab", "", false},
        {slide, QAccessible::Slider, "Gradient intensity", "50 %", false},
        {bar, QAccessible::ProgressBar, "Sending files", "40%", false},
        {busyBar, QAccessible::ProgressBar, "Importing", "", false},
        {spin, QAccessible::ProgressBar, "Searching", "", false},
        {pick, QAccessible::ButtonMenu, "Status icon", "Status Dot", false},
    };
    for (const Expected& row : table) {
        QAccessibleInterface* reading = readingOf(row.control);
        // Stops the test here, since the lines below dereference the interface.
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->role(), row.role) << row.name;
        EXPECT_EQ(reading->text(QAccessible::Name), QString::fromUtf8(row.name));
        EXPECT_EQ(reading->text(QAccessible::Value), QString::fromUtf8(row.value)) << row.name;
        // The checked state is a one-bit field of an integer; the cast turns it into a bool that
        // compares and prints like the expected one.
        EXPECT_EQ(bool(reading->state().checked), row.checked) << row.name;
    }
    // Both boxes read as checked in the table, so this flag is what separates a partly checked box
    // from a fully checked one.
    EXPECT_TRUE(readingOf(mixed)->state().checkStateMixed);
    EXPECT_FALSE(readingOf(box)->state().checkStateMixed);
    EXPECT_TRUE(readingOf(spin)->state().busy);
    // A bar whose getter returns an empty optional has no fraction to report and reads as busy,
    // like the spinner. The bar at 0.4 does not.
    EXPECT_TRUE(readingOf(busyBar)->state().busy);
    EXPECT_FALSE(readingOf(bar)->state().busy);
    ASSERT_TRUE(readingOf(bar)->valueInterface());
    // The value interface gives the raw fraction, 0.4, and not the percentage that the text shows.
    EXPECT_DOUBLE_EQ(readingOf(bar)->valueInterface()->currentValue().toDouble(), 0.4);
    EXPECT_TRUE(readingOf(pick)->state().hasPopup);
    // The group holds its buttons.
    QAccessibleInterface* group = readingOf(radios);
    // An assertion and not an expectation, because child(1) is dereferenced next.
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), u"Keep current tab");

    // The slider's value, as a number, and set from outside as a key would.
    auto* value = readingOf(slide)->valueInterface();
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 1.0);
    // Setting the value through accessibility has to run onCommit, which is what moves the model
    // to 0.25. The text then follows from the same valueText: lround(25) gives "25 %".
    value->setCurrentValue(0.25);
    EXPECT_DOUBLE_EQ(intensity.peek(), 0.25);
    EXPECT_EQ(readingOf(slide)->text(QAccessible::Value), u"25 %");
}

// Runs the same key presses over a checkbox and a switch, then disables both through one shared
// model and tries keys and the mouse again.
TEST(Controls, SpaceAndReturnFlipToggleOnesAndADisabledOneIgnoresEverything)
{
    Screen s;
    Observable<bool> copy(false);
    Observable<bool> banners(false);
    Observable<bool> allowed(true);
    KitCheckbox* box = nullptr;
    KitSwitch* onOff = nullptr;
    s.show(column({.spacing = 4},
                  checkbox(QStringLiteral("Copy"), [&] { return copy.get(); }, [&](bool on) { copy.set(on); })
                      .enabled([&] { return allowed.get(); })
                      .into(box),
                  toggle(QStringLiteral("Banners"), [&] { return banners.get(); }, [&](bool on) { banners.set(on); })
                      .enabled([&] { return allowed.get(); })
                      .into(onOff)));

    // The model is held by reference, so copying a Case in the loop still changes and reads the
    // test's own observable.
    struct Case {
        QAbstractButton* control;
        Observable<bool>& model;
    };
    for (Case c : {Case {box, copy}, Case {onOff, banners}}) {
        const char* name = c.control->metaObject()->className();
        c.control->setFocus(Qt::TabFocusReason);
        // Space must have changed both the model and the control by the time keyClick returns, so
        // nothing is waited for here.
        QTest::keyClick(c.control, Qt::Key_Space);
        EXPECT_TRUE(c.model.peek()) << name;
        EXPECT_TRUE(c.control->isChecked()) << name;
        QTest::keyClick(c.control, Qt::Key_Return);
        // The effect of Return may arrive later than that of Space, so the event loop is spun
        // until the model is off again or patience runs out.
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !c.model.peek(); }, nimbrel::testing::patience)) << name;
        EXPECT_FALSE(c.control->isChecked()) << name;
        // The model, changed elsewhere, is what shows.
        c.model.set(true);
        turn();
        EXPECT_TRUE(c.control->isChecked()) << name;
        // Puts the model back to false, which is the state the checks on the disabled controls
        // start from and expect to find unchanged.
        c.model.set(false);
        turn();
    }

    // Both controls read their enabled state from this observable, so one change and one turn of
    // the event loop disable the pair.
    allowed.set(false);
    turn();
    // The casts give both pointers one type; a braced list of two different pointer types could
    // not be deduced for the loop.
    for (QAbstractButton* control : {static_cast<QAbstractButton*>(box), static_cast<QAbstractButton*>(onOff)}) {
        QTest::keyClick(control, Qt::Key_Space);
        QTest::keyClick(control, Qt::Key_Return);
        QTest::mouseClick(control, Qt::LeftButton);
        turn();
        EXPECT_FALSE(control->isChecked()) << control->metaObject()->className();
    }
    // The controls could look unchanged and still have called their handlers, so the models are
    // checked too.
    EXPECT_FALSE(copy.peek());
    EXPECT_FALSE(banners.peek());
}

// Walks a box from partly checked through three user actions and checks both the state shown and
// what the handler was told.
TEST(Controls, AMixedCheckboxBecomesCheckedWhenClickedAndNeverMixedByTheUser)
{
    Screen s;
    Observable<Qt::CheckState> all(Qt::PartiallyChecked);
    std::vector<bool> changes;
    KitCheckbox* box = nullptr;
    s.show(mixedCheckbox(QStringLiteral("Select all"), [&] { return all.get(); },
                         [&](bool on) {
                             // The handler receives a bool, so a user action can ask for on or off
                             // but has no way to ask for the mixed state.
                             changes.push_back(on);
                             all.set(on ? Qt::Checked : Qt::Unchecked);
                         })
               .into(box));
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->checkState(), Qt::Checked);
    // Partly checked goes to checked, then unchecked, then checked, with one call to the handler
    // for each step.
    EXPECT_EQ(changes, (std::vector<bool> {true, false, true}));
}

// Checks that Tab enters the group at the chosen button and leaves it with the next press, and
// that the arrows move focus, choice and tab stop together.
TEST(Controls, ARadioGroupIsOneTabStopWhoseArrowsMoveTheChoice)
{
    Screen s;
    // Starting on the middle choice tells landing on the chosen button apart from landing on the
    // first or the last.
    Observable<QString> mode(QStringLiteral("b"));
    std::vector<QString> chosen;
    KitRadioGroup* group = nullptr;
    KitCheckbox* before = nullptr;
    KitCheckbox* after = nullptr;
    s.show(column({.spacing = 4}, checkbox(QStringLiteral("Before"), [] { return false; }, {}).into(before),
                  radioGroup(QStringLiteral("Mode"),
                             {{QStringLiteral("a"), QStringLiteral("A")},
                              {QStringLiteral("b"), QStringLiteral("B")},
                              {QStringLiteral("c"), QStringLiteral("C")}},
                             [&] { return mode.get(); },
                             [&](const QString& key) {
                                 chosen.push_back(key);
                                 mode.set(key);
                             })
                      .into(group),
                  checkbox(QStringLiteral("After"), [] { return false; }, {}).into(after)));
    const auto& buttons = group->buttons();

    before->setFocus(Qt::TabFocusReason);
    // Keys go to whichever widget has focus at that moment, because each press may have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[1]) << "Tab lands on the chosen one";
    EXPECT_TRUE(buttons[1]->showsFocusRing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after) << "and leaves the group with the next";
    // Coming back from behind, the nearest button would be the last one, so this shows that the
    // chosen one is the stop in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), buttons[1]);

    struct Step {
        Qt::Key key;
        const char* lands;
    };
    // The presses run from b to c, stay at c, go back to b, on to a, stay at a and return to b.
    // Down and Right go forward, Up and Left go back, and the ends do not wrap.
    const Step steps[] = {{Qt::Key_Down, "c"}, {Qt::Key_Down, "c"}, {Qt::Key_Up, "b"},
                          {Qt::Key_Left, "a"}, {Qt::Key_Up, "a"},   {Qt::Key_Right, "b"}};
    for (const Step& step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        turn();
        EXPECT_EQ(mode.peek(), QString::fromLatin1(step.lands));
        EXPECT_EQ(group->current(), mode.peek());
        // Turns the one-letter key into the button's position, so "c" gives 2. This relies on the
        // keys being consecutive letters in the order of the buttons.
        const auto index = std::size_t(mode.peek().at(0).unicode() - u'a');
        EXPECT_EQ(QApplication::focusWidget(), buttons[index]);
        // The tab stop has to move with the choice: after every step exactly one button accepts
        // Tab, or the group would hold more than one stop or none.
        EXPECT_EQ(std::count_if(buttons.begin(), buttons.end(),
                                [](auto* b) { return bool(b->focusPolicy() & Qt::TabFocus); }),
                  1);
    }
    // Six presses give four calls, because the two at the ends changed nothing and must not reach
    // the handler.
    EXPECT_EQ(chosen, (std::vector<QString> {u"c"_s, u"b"_s, u"a"_s, u"b"_s}));
    // The model changes elsewhere; a key it does not know chooses nothing.
    mode.set(QStringLiteral("unknown"));
    turn();
    EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isChecked(); }));
    EXPECT_EQ(buttons[0]->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "the first is the stop while none is chosen";
}

// Drives a continuous slider and one with steps of 2 through the same keys, counting the commits
// of the first.
TEST(Controls, SliderKeysCommitOneValueEachAndAStepAtATime)
{
    Screen s;
    Observable<double> volume(50);
    Observable<double> steps(2);
    std::vector<double> committed;
    KitSlider* continuous = nullptr;
    KitSlider* stepped = nullptr;
    s.show(column({.spacing = 4},
                  slider(QStringLiteral("Volume"), {.range = {0, 100},
                                                    .value = [&] { return volume.get(); },
                                                    .onCommit =
                                                        [&](double v) {
                                                            committed.push_back(v);
                                                            volume.set(v);
                                                        },
                                                    .size = ControlSize::mini})
                      .into(continuous),
                  slider(QStringLiteral("Size"), {.range = {0, 10, 2},
                                                  .value = [&] { return steps.get(); },
                                                  .onCommit = [&](double v) { steps.set(v); }})
                      .into(stepped)));

    // The presses build on each other: lands is the value expected after all earlier presses on
    // the same slider, so changing the order or removing a row changes the rows after it.
    struct Press {
        KitSlider* slider;
        Qt::Key key;
        double lands;
    };
    // Over a range of 100 an arrow moves the continuous slider by 1 and a page key by 10. The
    // stepped slider moves by its step of 2 for both, going 2, 4, 6, then 10 with End and 8 with
    // Down.
    const Press presses[] = {
        {continuous, Qt::Key_Right, 51}, {continuous, Qt::Key_Left, 50},    {continuous, Qt::Key_Up, 51},
        {continuous, Qt::Key_PageUp, 61}, {continuous, Qt::Key_PageDown, 51}, {continuous, Qt::Key_End, 100},
        {continuous, Qt::Key_Right, 100}, {continuous, Qt::Key_Home, 0},     {stepped, Qt::Key_Right, 4},
        {stepped, Qt::Key_PageUp, 6},     {stepped, Qt::Key_End, 10},        {stepped, Qt::Key_Down, 8},
    };
    for (const Press& press : presses) {
        press.slider->setFocus(Qt::TabFocusReason);
        QTest::keyClick(press.slider, press.key);
        // The comparison has a small tolerance, since the value may pass through floating-point
        // arithmetic on its way.
        EXPECT_NEAR(press.slider->currentValue(), press.lands, 1e-9) << press.slider->accessibleName().toStdString()
                                                                     << " key " << press.key;
    }
    EXPECT_NEAR(volume.peek(), 0, 1e-9);
    EXPECT_NEAR(steps.peek(), 8, 1e-9);
    // Eight presses went to the continuous slider, and Right at 100 is the one that did not
    // commit.
    EXPECT_EQ(committed.size(), 7u) << "the key at the end moved nothing and said nothing";
    // A value between the continuous slider's positions stays as given.
    volume.set(49.5);
    turn();
    // The arrows move by 1, but a model value of 49.5 must not be rounded to their positions.
    EXPECT_DOUBLE_EQ(continuous->currentValue(), 49.5);

    continuous->setEnabled(false);
    QTest::keyClick(continuous, Qt::Key_Right);
    // The point lies four pixels from the right edge, far from the knob at 49.5, so an enabled
    // slider would have moved.
    QTest::mouseClick(continuous, Qt::LeftButton, {}, QPoint(continuous->width() - 4, continuous->height() / 2));
    EXPECT_EQ(committed.size(), 7u) << "a disabled slider ignores keys and clicks";
}

// Follows a drag from press to release: drafts while moving, one commit at the end, and the
// model's own value held back until then.
TEST(Controls, ADragSendsDraftsAndOneCommitOnReleaseWhileTheOwnersValueWaits)
{
    Screen s;
    Observable<double> position(0);
    std::vector<double> drafts;
    std::vector<double> commits;
    KitSlider* seek = nullptr;
    s.show(slider(QStringLiteral("Playback position"), {.range = {0, 200000},
                                                        .value = [&] { return position.get(); },
                                                        .onCommit = [&](double v) { commits.push_back(v); },
                                                        .onDraft = [&](double v) { drafts.push_back(v); },
                                                        .size = ControlSize::mini})
               .into(seek));
    // A fixed width keeps the x positions used below inside the slider. The new layout may not be
    // applied at once, so the next line waits for it.
    s.window->resize(220, s.window->height());
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return seek->width() == 220; }, nimbrel::testing::patience));

    // Held by the knob and let go where it was: nothing.
    const QPoint knob = seek->knobRect().center().toPoint();
    QTest::mousePress(seek, Qt::LeftButton, {}, knob);
    QTest::mouseRelease(seek, Qt::LeftButton, {}, knob);
    EXPECT_TRUE(drafts.empty());
    EXPECT_TRUE(commits.empty());

    QTest::mousePress(seek, Qt::LeftButton, {}, knob);
    for (int x : {40, 80, 110}) {
        // The event is built by hand so that it carries the held left button, which marks the
        // movement as a drag. A move names no button of its own, hence NoButton first.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, knob.y()), seek->mapToGlobal(QPointF(x, knob.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(seek, &move);
    }
    ASSERT_EQ(drafts.size(), 3u);
    EXPECT_LT(drafts[0], drafts[1]);
    EXPECT_LT(drafts[1], drafts[2]);
    // The phone moves on meanwhile; the knob stays with the hand.
    position.set(5000);
    turn();
    // The model already says 5000, but while the button is down the slider must keep showing the
    // last draft.
    EXPECT_DOUBLE_EQ(seek->currentValue(), drafts.back());
    // Released where the last move ended, so the commit can be compared with the last draft.
    QTest::mouseRelease(seek, Qt::LeftButton, {}, QPoint(110, knob.y()));
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_DOUBLE_EQ(commits[0], drafts.back());
    // The commit handler in this test only records and leaves the model alone, so the slider falls
    // back to the 5000 set during the drag.
    EXPECT_DOUBLE_EQ(seek->currentValue(), 5000) << "after the release the phone's value shows";

    // A press on the groove brings the knob there first.
    QTest::mousePress(seek, Qt::LeftButton, {}, QPoint(seek->width() - 4, knob.y()));
    QTest::mouseRelease(seek, Qt::LeftButton, {}, QPoint(seek->width() - 4, knob.y()));
    ASSERT_EQ(commits.size(), 2u);
    // Four pixels from the edge already counts as the end of the range, so the commit is exactly
    // the maximum.
    EXPECT_DOUBLE_EQ(commits[1], 200000);
}

// Moves the choice with arrows while the menu is closed, then through the opened menu, and last
// checks that a disabled picker does neither.
TEST(Controls, APickerMovesItsChoiceWithArrowsAndOpensItsMenuWithReturn)
{
    Screen s;
    Observable<QString> vendor(QStringLiteral("samsung"));
    std::vector<QString> chosen;
    KitPicker* pick = nullptr;
    s.show(picker(QStringLiteral("Your phone"),
                  {{QStringLiteral("google"), QStringLiteral("Google")},
                   {QStringLiteral("samsung"), QStringLiteral("Samsung")},
                   {QStringLiteral("other"), QStringLiteral("Tom & Jerry <b>phones</b>")}},
                  [&] { return vendor.get(); },
                  [&](const QString& key) {
                      chosen.push_back(key);
                      vendor.set(key);
                  })
               .into(pick));
    pick->setFocus(Qt::TabFocusReason);
    // From samsung the choice goes to other, stays there, returns to samsung, goes to google and
    // stays. Five presses make three calls, and the model is read without turning the event loop.
    for (auto [key, lands] : {std::pair {Qt::Key_Down, "other"}, std::pair {Qt::Key_Down, "other"},
                              std::pair {Qt::Key_Up, "samsung"}, std::pair {Qt::Key_Up, "google"},
                              std::pair {Qt::Key_Up, "google"}}) {
        QTest::keyClick(pick, key);
        EXPECT_EQ(vendor.peek(), QString::fromLatin1(lands));
    }
    EXPECT_EQ(chosen, (std::vector<QString> {u"other"_s, u"samsung"_s, u"google"_s}));
    EXPECT_TRUE(pick->showsFocusRing());

    // The menu: every choice, the current one checked, titles shown as they are.
    QTest::keyClick(pick, Qt::Key_Return);
    QMenu* menu = pick->menu();
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return menu->isVisible(); }, nimbrel::testing::patience));
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_TRUE(items[0]->isChecked());
    // A single ampersand in an action's text marks a shortcut letter, so it has to be doubled to
    // be shown. The accessible name checked next must hold the plain title again, and the tags
    // stay ordinary text in both.
    EXPECT_EQ(items[2]->text(), u"Tom && Jerry <b>phones</b>");
    EXPECT_EQ(readingOf(menu)->child(2)->text(QAccessible::Name), u"Tom & Jerry <b>phones</b>");
    // The two Down presses that follow count from here: starting at the first item, they reach the
    // third.
    EXPECT_EQ(menu->activeAction(), items[0]) << "the menu opens at the current choice";
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !menu->isVisible(); }, nimbrel::testing::patience));
    EXPECT_EQ(vendor.peek(), u"other");
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_EQ(readingOf(pick)->text(QAccessible::Value), u"Tom & Jerry <b>phones</b>");

    pick->setEnabled(false);
    // From the last choice Up would move to samsung if the picker were enabled, so an unchanged
    // model means the key was ignored.
    QTest::keyClick(pick, Qt::Key_Up);
    QTest::mouseClick(pick, Qt::LeftButton);
    turn();
    EXPECT_EQ(vendor.peek(), u"other");
    EXPECT_FALSE(menu->isVisible());
}

// Clicks, tabs and clicks again, checking that focus and its ring are separate things.
TEST(Controls, FocusShowsOnlyFromTheKeyboard)
{
    Screen s;
    KitCheckbox* box = nullptr;
    KitSlider* slide = nullptr;
    s.show(row({.spacing = 4}, checkbox(QStringLiteral("Copy"), [] { return false; }, {}).into(box),
               slider(QStringLiteral("Volume"), {.range = {0, 100}, .value = [] { return 10.0; }}).into(slide)));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->showsFocusRing());
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(slide->hasFocus());
    EXPECT_TRUE(slide->showsFocusRing());
    // The slider already has focus with its ring showing, so the press must take the ring away
    // without any change of focus.
    QTest::mousePress(slide, Qt::LeftButton, {}, slide->knobRect().center().toPoint());
    EXPECT_FALSE(slide->showsFocusRing());
    QTest::mouseRelease(slide, Qt::LeftButton, {}, slide->knobRect().center().toPoint());
}

// Moves focus from code to eight kinds of control, once after a click and once after a key, and
// checks that the ring depends on which input came last.
TEST(Controls, FocusTheProgramMovesAfterAClickShowsNoRingAndAfterAKeyItDoes)
{
    Screen s;
    ActionButton* open = nullptr;
    ActionButton* send = nullptr;
    BorderedButton* save = nullptr;
    IconButton* back = nullptr;
    TextButton* undo = nullptr;
    LinkButton* guide = nullptr;
    KitCheckbox* copy = nullptr;
    KitSwitch* sync = nullptr;
    KitPicker* player = nullptr;
    std::vector<QWidget*> controls;
    std::size_t next = 0;
    // The checkbox is asked through its own class; the rest are cast to KitButton without a check,
    // so a control of another base added to the list needs its own branch here.
    const auto ring = [](QWidget* control) {
        auto* box = qobject_cast<KitCheckbox*>(control);
        return box ? box->showsFocusRing() : static_cast<KitButton*>(control)->showsFocusRing();
    };
    // Each press of Open moves the keyboard to the next control, as a view that opens does.
    s.show(column({.spacing = 4},
                  actionButton(QStringLiteral("Open"), true, [&] { controls[next++ % controls.size()]->setFocus(); }).into(open),
                  actionButton(QStringLiteral("Send"), false, {}).into(send),
                  borderedButton({.title = QStringLiteral("Save")}, {}).into(save),
                  iconButton({.symbol = QStringLiteral("chevron.backward")}, QStringLiteral("Back"), {}).into(back),
                  textButton(QStringLiteral("Undo"), ColourRole::accent, {}).into(undo),
                  linkButton(QStringLiteral("Guide"), {}).into(guide),
                  checkbox(QStringLiteral("Copy"), [] { return false; }, {}).into(copy),
                  toggle(QStringLiteral("Sync"), [] { return false; }, {}).into(sync),
                  picker(QStringLiteral("Player"), {{u"a"_s, u"Music"_s, {}}}, [] { return u"a"_s; }, {}).into(player)));
    // The list can be filled only after show has set the pointers, and must be filled before Open
    // is pressed, since the handler divides by its size. Its order is the order both loops expect:
    // presses 0 to 7 serve the first loop, and 8 to 15 wrap round to the same controls.
    controls = {send, save, back, undo, guide, copy, sync, player};
    for (QWidget* control : controls) {
        QTest::mouseClick(open, Qt::LeftButton);
        ASSERT_TRUE(control->hasFocus()) << control->accessibleName().toStdString();
        EXPECT_FALSE(ring(control)) << control->accessibleName().toStdString() << " after a click";
    }
    for (QWidget* control : controls) {
        // The previous round left focus on another control, so Open takes it back before the key
        // is sent.
        open->setFocus(Qt::TabFocusReason);
        QTest::keyClick(open, Qt::Key_Space);
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return control->hasFocus(); }, nimbrel::testing::patience));
        EXPECT_TRUE(ring(control)) << control->accessibleName().toStdString() << " after a key";
    }
}

// Checks that the spinner and the bar without a fraction animate while visible, and stop when
// they, or the window around them, are not.
TEST(Controls, AnimationsRunOnlyWhileShown)
{
    Screen s;
    // The optional starts empty, so the bar has no known fraction and sweeps from the beginning.
    Observable<std::optional<double>> done;
    KitSpinner* spin = nullptr;
    KitProgressBar* bar = nullptr;
    QWidget* window = s.show(column({}, spinner(QStringLiteral("Searching")).into(spin),
                                    progressBar(QStringLiteral("Importing"), [&] { return done.get(); }).into(bar)));
    EXPECT_TRUE(spin->isTurning());
    EXPECT_TRUE(bar->isSweeping());
    done.set(0.3);
    turn();
    EXPECT_FALSE(bar->isSweeping()) << "a bar that knows its fraction has nothing to animate";
    done.set(std::nullopt);
    turn();
    EXPECT_TRUE(bar->isSweeping());

    spin->hide();
    // Hiding and showing must stop and start the animation at once; the event loop is not turned
    // in between.
    EXPECT_FALSE(spin->isTurning());
    spin->show();
    EXPECT_TRUE(spin->isTurning());
    window->hide();
    // The controls were not hidden themselves here, so they have to react to the window that holds
    // them.
    EXPECT_FALSE(spin->isTurning()) << "a hidden window wakes nobody";
    EXPECT_FALSE(bar->isSweeping());
    window->show();
    EXPECT_TRUE(spin->isTurning());
    EXPECT_TRUE(bar->isSweeping());
    window->showMinimized();
    EXPECT_FALSE(spin->isTurning()) << "nor a minimised one";
    EXPECT_FALSE(bar->isSweeping());
    window->showNormal();
    EXPECT_TRUE(spin->isTurning());
    // Built but never shown: nothing runs either.
    KitSpinner unshown(s.fixture.theme, QStringLiteral("Waiting"));
    EXPECT_FALSE(unshown.isTurning());
}
