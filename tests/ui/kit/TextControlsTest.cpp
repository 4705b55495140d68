// The kit's text controls from the keyboard and through assistive tools:
// what each is called, what activates it, what Return does and what the
// input method keeps, and that a draft outlives the bindings around it.
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldBox.h"
#include "ui/kit/KitCheckbox.h"
#include "ui/kit/KitSlider.h"
#include "ui/kit/KitSwitch.h"
#include "ui/kit/Layout.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "support/ActiveWindow.h"
#include "support/ThemeFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QtMath>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace nimbrel;
using nimbrel::testing::ThemeFixture;

namespace {

// May be null, so the first use of a control's interface is asserted. Qt keeps the interface; the
// caller must not delete it.
QAccessibleInterface* accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// Where anything but white was drawn.
QRect inkBox(const QImage& image)
{
    // Starts as a null rectangle, which joining ignores: the first inked pixel becomes the box and
    // later ones stretch it. An all-white image gives a null box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Plays the input method's part. A preedit text starts or changes a composition, an empty one
// without a commit drops it, and an empty one with a commit ends it and enters the text. The event
// is handled before the call returns.
void compose(QWidget* field, const QString& preedit, const QString& commit = {})
{
    QInputMethodEvent event(preedit, {});
    // Null means no commit at all, so dropping a composition is told apart from committing.
    if (!commit.isNull())
        event.setCommitString(commit);
    QApplication::sendEvent(field, &event);
}

// A window that notes the keys its children pass on (a sheet's default button would take them).
class Window : public QWidget {
public:
    // Goes up when a child has ignored the main Return key, since Qt then offers the event to the
    // parent. The keypad's Enter has another key code and is not counted.
    int returnsReached = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return)
            ++returnsReached;
    }
};

// The setting for a test: a theme and a window with a column of controls. The order of the members
// matters: they are destroyed in reverse, so the window and the controls in it go before the
// fixture whose theme they were made with.
struct Shown {
    ThemeFixture fixture;
    Window window;
    QVBoxLayout* column = new QVBoxLayout(&window);

    // Gives the widget to the window through its layout and returns it with its own type, so a
    // control can be made and kept in one line.
    template <typename W>
    W* add(W* widget)
    {
        column->addWidget(widget);
        return widget;
    }
    // Call this after adding the controls and assert the result: focus and key checks mean nothing
    // in a window that did not become active.
    bool show()
    {
        window.resize(320, 240);
        return nimbrel::testing::showActive(window);
    }
};

} // namespace

// Puts controls in a table with the role and name each must report, then asks for them through the
// accessibility interface, as a screen reader would.
TEST(TextControls, EachTellsAssistiveToolsItsRoleAndName)
{
    Shown s;
    Theme& theme = s.fixture.theme;
    auto* search = s.add(new TextField(theme, QStringLiteral("Search Messages"), QStringLiteral("Search Messages"),
                                       {.leadingSymbol = QStringLiteral("magnifyingglass"),
                                        .clearButton = QStringLiteral("Clear search")}));
    // The clear button shows only while the field has text, and it is one of the controls checked
    // below.
    search->setText(QStringLiteral("ada"));
    // The entries are evaluated from top to bottom, so the controls made inside the table also
    // enter the window in that order.
    const struct {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {search, QAccessible::EditableText, QStringLiteral("Search Messages")},
        {search->clearButton(), QAccessible::Button, QStringLiteral("Clear search")},
        {s.add(new TextEditor(theme, QStringLiteral("Message"), QStringLiteral("Type a message"))),
         QAccessible::EditableText, QStringLiteral("Message")},
        {s.add(new SelectableText(theme, QStringLiteral("+44 20 7946 0018"), style::caption, ColourRole::secondary)),
         QAccessible::StaticText, QStringLiteral("+44 20 7946 0018")},
        {s.add(new LinkButton(theme, QStringLiteral("Email support"))), QAccessible::Link,
         QStringLiteral("Email support")},
        {s.add(new BorderedButton(theme, {.title = QStringLiteral("Tom & Jerry")})), QAccessible::Button,
         QStringLiteral("Tom & Jerry")},
        {s.add(new BorderedButton(theme, {.symbol = QStringLiteral("xmark"), .accessibleName = QStringLiteral("Dismiss call")})),
         QAccessible::Button, QStringLiteral("Dismiss call")},
    };
    ASSERT_TRUE(s.show());
    for (const auto& c : cases) {
        QAccessibleInterface* face = accessible(c.widget);
        ASSERT_TRUE(face) << qPrintable(c.name);
        EXPECT_EQ(face->role(), c.role) << qPrintable(c.name);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
        EXPECT_TRUE(face->state().focusable) << qPrintable(c.name) << " is reached from the keyboard";
    }
}

// Tries four ways to activate a button on a link and on a small button, first enabled and then
// disabled, and counts the runs.
TEST(TextControls, LinksAndSmallButtonsRunOnSpaceReturnClickAndTheirPressAction)
{
    Shown s;
    int runs = 0;
    auto* link = s.add(new LinkButton(s.fixture.theme, QStringLiteral("View policy")));
    auto* small = s.add(new BorderedButton(s.fixture.theme, {.title = QStringLiteral("Exit Demo"),
                                                             .symbol = QStringLiteral("rectangle.portrait.and.arrow.right")}));
    for (KitButton* button : {static_cast<KitButton*>(link), static_cast<KitButton*>(small)})
        button->onClick([&] { ++runs; });
    ASSERT_TRUE(s.show());
    // Each way is a function of the button, so the same list serves both controls and both passes.
    const std::function<void(KitButton*)> ways[] = {
        [](KitButton* b) { QTest::keyClick(b, Qt::Key_Space); },
        [](KitButton* b) {
            QTest::keyClick(b, Qt::Key_Return);
            // Return may leave the button looking pressed for a moment. Waiting until it is up
            // keeps the next way from starting in the middle of this press.
            ASSERT_TRUE(QTest::qWaitFor([b] { return !b->isDown(); }, 10000));
        },
        [](KitButton* b) { QTest::mouseClick(b, Qt::LeftButton); },
        [](KitButton* b) { accessible(b)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); },
    };
    for (KitButton* button : {static_cast<KitButton*>(link), static_cast<KitButton*>(small)}) {
        button->setFocus(Qt::TabFocusReason);
        for (const auto& way : ways) {
            const int before = runs;
            way(button);
            // A run may come later through the event loop, so it is waited for. Asking for exactly
            // one more than before means a way that does nothing fails here.
            EXPECT_TRUE(QTest::qWaitFor([&] { return runs == before + 1; }, 10000)) << qPrintable(button->accessibleName());
        }
        button->setEnabled(false);
        for (const auto& way : ways)
            way(button);
        // Lets any action still queued by the disabled button arrive before the count is read.
        QCoreApplication::processEvents();
        // The count runs on across both buttons: four ways make 4 after the link and 8 after the
        // small button. This also shows that no way ran twice.
        EXPECT_EQ(runs, 4 * (button == link ? 1 : 2)) << "a disabled button runs nothing";
    }
}

// Follows one counter of sends through a line and an editor with a submit action, then checks what
// Return does in the two fields that have none.
TEST(TextControls, ReturnSubmitsUnlessAnInputMethodComposesAndShiftReturnStartsALine)
{
    Shown s;
    int sends = 0;
    auto* line = s.add(new TextField(s.fixture.theme, QStringLiteral("Reply"), QStringLiteral("Reply…")));
    auto* editor = s.add(new TextEditor(s.fixture.theme, QStringLiteral("Message"), QStringLiteral("Message")));
    auto* plainLine = s.add(new TextField(s.fixture.theme, QStringLiteral("To"), QString()));
    auto* plainEditor = s.add(new TextEditor(s.fixture.theme, QStringLiteral("Body"), QString()));
    line->onSubmit([&] { ++sends; });
    editor->onSubmit([&] { ++sends; });
    ASSERT_TRUE(s.show());
    // Reads either kind of field. The cast to an editor is unchecked, so this may be given nothing
    // but a TextField or a TextEditor.
    const auto textOf = [](QWidget* w) {
        if (auto* field = qobject_cast<TextField*>(w))
            return field->text();
        return static_cast<TextEditor*>(w)->draftText();
    };

    for (QWidget* field : {static_cast<QWidget*>(line), static_cast<QWidget*>(editor)}) {
        field->setFocus();
        // Both fields add to the same counter, so it starts again for each.
        sends = 0;
        QTest::keyClicks(field, QStringLiteral("ni"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(sends, 1);
        QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(sends, 2) << "the keypad's Enter sends too";

        // Preedit text is shown in the field but is not yet part of its text, so "ni" is still all
        // there is while "hao" is being composed.
        compose(field, QStringLiteral("hao"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(sends, 2) << "Return while composing is the input method's";
        EXPECT_EQ(textOf(field), u"ni") << "nor a new line";
        // The commit ends the composition, and the next Return belongs to the field again: that is
        // the third send.
        compose(field, QString(), QStringLiteral("好"));
        EXPECT_EQ(textOf(field), u"ni好");
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(sends, 3);
        // Return was pressed three times in this field, twice to send and once while composing,
        // and none of them got through to the window.
        EXPECT_EQ(s.window.returnsReached, 0) << "a field that sends keeps its Return";
    }

    // The editor was last in the loop, so it still holds "ni好" with the caret at the end, and the
    // new line follows that.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(editor, QStringLiteral("next"));
    EXPECT_EQ(sends, 3);
    EXPECT_EQ(editor->draftText(), u"ni好\nnext") << "Shift+Return starts a line, as a paragraph";

    // Without a send, Return is the window's in a line and a new line in an editor.
    plainLine->setFocus();
    // Nobody takes this Return in the field, so it travels up to the window, whose count goes from
    // 0 to 1.
    QTest::keyClick(plainLine, Qt::Key_Return);
    EXPECT_EQ(s.window.returnsReached, 1);
    plainEditor->setFocus();
    QTest::keyClicks(plainEditor, QStringLiteral("a"));
    QTest::keyClick(plainEditor, Qt::Key_Return);
    QTest::keyClicks(plainEditor, QStringLiteral("b"));
    EXPECT_EQ(plainEditor->draftText(), u"a\nb");
    // This composition is never finished. Return must neither break the line nor push the preedit
    // text into the draft.
    compose(plainEditor, QStringLiteral("ka"));
    QTest::keyClick(plainEditor, Qt::Key_Return);
    EXPECT_EQ(plainEditor->draftText(), u"a\nb") << "no line while composing";
}

namespace {
// The same draft rules for both fields.
struct Draftable {
    // Names the kind of field in a failure message, since the two run through the same test.
    const char* kind;
    std::function<QWidget*(Theme&)> make;
    // The first function gives the draft's current value and is run again when something it read
    // changes; the second is told the new text after an edit by the user.
    std::function<void(QWidget*, std::function<QString()>, std::function<void(const QString&)>)> bindDraft;
    std::function<QString(QWidget*)> text;
    std::function<int(QWidget*)> caret;
    std::function<void(QWidget*, int)> setCaret;
};

// The two fields share no interface for text and caret, so each entry wraps its own calls. The
// casts are unchecked: a function may only be given a widget made by its own entry.
const Draftable draftables[] = {
    {"line",
     [](Theme& t) { return new TextField(t, QStringLiteral("Reply"), QString()); },
     [](QWidget* w, auto current, auto edited) { static_cast<TextField*>(w)->bindDraft(current, edited); },
     [](QWidget* w) { return static_cast<TextField*>(w)->text(); },
     [](QWidget* w) { return static_cast<TextField*>(w)->cursorPosition(); },
     [](QWidget* w, int at) { static_cast<TextField*>(w)->setCursorPosition(at); }},
    {"editor",
     [](Theme& t) { return new TextEditor(t, QStringLiteral("Message"), QString()); },
     [](QWidget* w, auto current, auto edited) { static_cast<TextEditor*>(w)->bindDraft(current, edited); },
     [](QWidget* w) { return static_cast<TextEditor*>(w)->draftText(); },
     [](QWidget* w) { return static_cast<TextEditor*>(w)->textCursor().position(); },
     [](QWidget* w, int at) {
         auto* editor = static_cast<TextEditor*>(w);
         // textCursor() gives a copy, so moving it does nothing on screen until it is set back on
         // the editor.
         QTextCursor cursor = editor->textCursor();
         cursor.setPosition(at);
         editor->setTextCursor(cursor);
     }},
};
} // namespace

// Takes one field through its whole life with a draft: first shown, typed into, bound again,
// changed by its owner, and changed while an input method is composing. The steps build on one
// another, so their order matters.
TEST(TextControls, ADraftOutlivesItsBindingRunningAgainAndWaitsForTheInputMethod)
{
    for (const Draftable& d : draftables) {
        SCOPED_TRACE(d.kind);
        Shown s;
        Observable<QString> draft(QStringLiteral("Hi"));
        Observable<int> unrelated(0);
        int edits = 0;
        QWidget* field = s.add(d.make(s.fixture.theme));
        d.bindDraft(
            field,
            [&] {
                // Being read here is enough to make the binding run again when it changes, even
                // though the draft's value stays the same.
                unrelated.get(); // the row's other inputs, read in the same binding
                return draft.get();
            },
            [&](const QString& text) {
                // Counts what the field reports as edits, to show that putting in the first value
                // is not reported as one.
                ++edits;
                draft.set(text);
            });
        ASSERT_TRUE(s.show());
        EXPECT_EQ(d.text(field), u"Hi");
        EXPECT_EQ(edits, 0) << "building with a draft is no edit";

        field->setFocus();
        d.setCaret(field, 2);
        // Typing at the end of "Hi" gives "Hi there". The owner's draft has it at once, without a
        // turn of the event loop.
        QTest::keyClicks(field, QStringLiteral(" there"));
        EXPECT_EQ(draft.get(), u"Hi there");
        d.setCaret(field, 3);
        // The binding runs again and returns the text already shown. Setting it anew would send
        // the caret to the end, so the caret at 3 shows that the text was left alone.
        unrelated.set(1);
        // A change to an observable reaches the field through the event loop, hence this call
        // after each change.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.text(field), u"Hi there");
        EXPECT_EQ(d.caret(field), 3) << "a binding running again moves no caret";

        // The owner clears the draft after a send: shown, the caret kept in range.
        draft.set(QString());
        QCoreApplication::processEvents();
        EXPECT_EQ(d.text(field), QString());
        QTest::keyClicks(field, QStringLiteral("abcdef"));
        // Two is a place that exists in both "abcdef" and "xyz", so the caret can stay there when
        // the text changes.
        d.setCaret(field, 2);
        draft.set(QStringLiteral("xyz"));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.text(field), u"xyz");
        EXPECT_EQ(d.caret(field), 2) << "a new value keeps the caret where it was";

        // While composing, a new value waits; it shows when the composition is dropped...
        compose(field, QStringLiteral("ka"));
        // Putting this in now would break the composition, so the field has to hold it back and
        // still show "xyz".
        draft.set(QStringLiteral("from the phone"));
        QCoreApplication::processEvents();
        EXPECT_EQ(d.text(field), u"xyz");
        // Dropping the composition must itself bring in the waiting value: the check comes
        // straight after, with no events processed between.
        compose(field, QString());
        EXPECT_EQ(d.text(field), u"from the phone");
        // ...and the user's commit wins over it.
        compose(field, QStringLiteral("ka"));
        draft.set(QStringLiteral("stale"));
        QCoreApplication::processEvents();
        // The waiting "stale" has to be thrown away here. If it were shown after the commit, the
        // user's character would be lost.
        compose(field, QString(), QStringLiteral("か"));
        QCoreApplication::processEvents();
        // Where the character lands depends on the caret, so it is looked for anywhere in the
        // text.
        EXPECT_TRUE(d.text(field).contains(u"か"));
        EXPECT_EQ(draft.get(), d.text(field)) << "the commit is an edit the owner hears of";
    }
}

// Here the owner ignores edits and keeps giving the same empty text, so when its binding runs
// again the field must tell "same value as last time" from "new value", and not compare with what
// it shows now.
TEST(TextControls, ADraftRebuiltFromAOneWayBindingKeepsWhatTheUserTyped)
{
    // A row bound again to its item shows the item's text once; typing since is kept.
    Shown s;
    Observable<int> rebinds(0);
    auto* field = s.add(new TextField(s.fixture.theme, QStringLiteral("Reply"), QString()));
    field->bindDraft(
        [&] {
            // Read so that changing it runs the binding again, like a row being bound again to its
            // item.
            rebinds.get();
            return QString();
        },
        [](const QString&) {});
    ASSERT_TRUE(s.show());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("typing"));
    rebinds.set(1);
    QCoreApplication::processEvents();
    // The binding gave an empty text both times. Nothing new came from the owner, so "typing"
    // stays.
    EXPECT_EQ(field->text(), u"typing");
    // QLineEdit drops this flag when its text is set from code, so it also shows that the text was
    // not set again.
    EXPECT_TRUE(field->isModified()) << "a keyed list keeps the row alive for its draft";
}

// Puts awkward texts through each control that shows text and expects them back unchanged: an
// ampersand, which buttons read as a shortcut mark, markup and an entity, a no-break space, and
// right-to-left letters.
TEST(TextControls, TextFromThePhoneShowsAsItself)
{
    ThemeFixture f;
    for (const QString& text : {QStringLiteral("Tom & Jerry"), QStringLiteral("<b>bold</b> &amp; <a href=x>link</a>"),
                                QStringLiteral("no\u00a0break"), QStringLiteral("\u05e9\u05dc\u05d5\u05dd & \u05e2\u05d5\u05dc\u05dd")}) {
        TextField line(f.theme, text, text);
        line.setText(text);
        EXPECT_EQ(line.text(), text);
        TextEditor editor(f.theme, text, text);
        editor.bindDraft([&] { return text; }, [](const QString&) {});
        // A text document's plain text turns no-break spaces into ordinary ones, so the editor has
        // to read its draft in another way to keep them.
        EXPECT_EQ(editor.draftText(), text) << "no-break spaces stay";
        SelectableText label(f.theme, text, style::body, ColourRole::primary);
        // A label left to guess the format would take the second text for rich text and show it in
        // bold.
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        EXPECT_EQ(label.text(), text);
        LinkButton link(f.theme, text);
        BorderedButton small(f.theme, {.title = text});
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(&link), static_cast<QAbstractButton*>(&small)}) {
            // In a button's text a single & marks the next letter as a shortcut, so it must be
            // doubled there, while the accessible name below keeps the single one.
            EXPECT_TRUE(QKeySequence::mnemonic(button->text()).isEmpty()) << "no mnemonic read into " << qPrintable(text);
            EXPECT_EQ(accessible(button)->text(QAccessible::Name), text);
        }
        // The width must come from the text as the user sees it plus 4 pixels. Measuring a text
        // with doubled ampersands would make "Tom & Jerry" one & too wide.
        EXPECT_EQ(link.sizeHint().width(), QFontMetrics(link.font()).horizontalAdvance(text) + 4)
            << "measured as shown, one & each";
    }
}

// Selects and copies twice, first with the keyboard and then with the mouse, and watches the focus
// ring change between the two.
TEST(TextControls, SelectableTextSelectsAndCopiesByKeyboardAndMouse)
{
    Shown s;
    auto* before = s.add(new TextField(s.fixture.theme, QStringLiteral("Before"), QString()));
    auto* number = s.add(new SelectableText(s.fixture.theme, QStringLiteral("+44 20 7946 0018"), style::caption,
                                            ColourRole::secondary, false));
    ASSERT_TRUE(s.show());
    before->setFocus();
    // Starts from a field placed before the text, so the focus arrives by a real Tab and the ring
    // has to show.
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(number->hasFocus()) << "Tab reaches selectable text";
    EXPECT_TRUE(number->showsFocusRing());
    // Three steps from the start of the text take in "+", "4" and "4". This needs the caret to be
    // at 0 when Tab brings the focus.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(number, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(number->selectedText(), u"+44");
    // Emptied first, so what is found afterwards can only have come from this copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(number, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u"+44");

    const QRect line = number->contentsRect();
    number->setSelection(0, 0); // a press inside a selection would drag it
    QTest::mousePress(number, Qt::LeftButton, {}, QPoint(line.left() + 1, line.center().y()));
    // The move is made by hand so that it says the left button is still held, which makes it a
    // drag. It ends 20 pixels past the right edge, beyond the last character.
    QMouseEvent drag(QEvent::MouseMove, QPointF(line.right() + 20, line.center().y()), number->mapToGlobal(QPointF(line.right() + 20, line.center().y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(number, &drag);
    QTest::mouseRelease(number, Qt::LeftButton, {}, QPoint(line.right() + 20, line.center().y()));
    EXPECT_EQ(number->selectedText(), number->text()) << "a drag selects the whole line";
    EXPECT_FALSE(number->showsFocusRing()) << "a click shows no ring";
    QTest::keyClick(number, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), number->text());
}

// Checks the height the text asks for at a given width, then draws it and a plain QLabel on white
// and compares where the ink falls, once for a left-to-right text and once for a right-to-left
// one.
TEST(TextControls, SelectableTextWrapsToTheHeightItsWidthNeedsAsQLabelDoes)
{
    ThemeFixture f;
    const QString text = QStringLiteral("Turn on Contacts Synchronizer for this computer in KDE Connect on your phone, "
                                        "then click Try Again.");
    for (const QString& shown : {text, QStringLiteral("\u05d4\u05e4\u05e2\u05dc \u05d0\u05ea \u05e1\u05e0\u05db\u05e8\u05d5\u05df "
                                                      "\u05d0\u05e0\u05e9\u05d9 \u05d4\u05e7\u05e9\u05e8 \u05d1\u05d8\u05dc\u05e4\u05d5\u05df "
                                                      "\u05e9\u05dc\u05da \u05d5\u05e0\u05e1\u05d4 \u05e9\u05d5\u05d1")}) {
        QWidget column;
        auto* box = new QVBoxLayout(&column);
        auto* label = new SelectableText(f.theme, shown, style::caption, ColourRole::secondary);
        box->addWidget(label);
        box->addStretch();
        ASSERT_TRUE(label->hasHeightForWidth());
        // At 120 pixels the text needs more lines than at 400, so the height has to follow the
        // width.
        EXPECT_GT(label->heightForWidth(120), label->heightForWidth(400));
        column.resize(120, 400);
        column.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(label->height(), label->heightForWidth(label->width())) << "the column gives it every line";

        // Placed as QLabel places the same text, right-to-left at the right.
        QLabel plain(shown);
        // From here the plain label gets the same format, wrapping, font, colours and size, so
        // that any difference in the pictures comes from how the text is laid out.
        plain.setTextFormat(Qt::PlainText);
        plain.setWordWrap(true);
        plain.setFont(label->font());
        plain.setPalette(label->palette());
        plain.resize(label->size());
        QImage ours(label->size(), QImage::Format_ARGB32_Premultiplied), theirs(label->size(), QImage::Format_ARGB32_Premultiplied);
        ours.fill(Qt::white);
        theirs.fill(Qt::white);
        // Without the flag for the window background, the white stays under the text and inkBox()
        // can take everything else for ink.
        label->render(&ours, QPoint(), QRegion(), QWidget::DrawChildren);
        plain.render(&theirs, QPoint(), QRegion(), QWidget::DrawChildren);
        // The side where the lines start has to match within one pixel, the right one for
        // right-to-left text. Top and bottom must match exactly, which needs the same number of
        // lines at the same height.
        const QRect inked = inkBox(ours), expected = inkBox(theirs);
        // The ragged side may differ by where a space falls; the aligned side may not.
        if (shown.isRightToLeft())
            EXPECT_LE(std::abs(inked.right() - expected.right()), 1) << qPrintable(shown);
        else
            EXPECT_LE(std::abs(inked.left() - expected.left()), 1) << qPrintable(shown);
        EXPECT_EQ(inked.top(), expected.top());
        EXPECT_EQ(inked.bottom(), expected.bottom());
    }
}

// Sets texts of different lengths in an editor bounded to 3 to 8 lines and checks its height and
// whether it scrolls after each.
TEST(TextControls, AGrowingEditorIsAsTallAsItsLinesWithinItsBoundsThenScrolls)
{
    Shown s;
    auto* editor = s.add(new TextEditor(s.fixture.theme, QStringLiteral("Message"), QStringLiteral("Type a message"),
                                        {.bordered = true}, {.minimum = 3, .maximum = 8}));
    // Takes up the rest of the window's height. Without it the layout would have only the editor
    // to give that space to, and its height would say nothing about its lines.
    s.column->addStretch();
    ASSERT_TRUE(s.show());
    const qreal line = QFontMetricsF(editor->font()).lineSpacing();
    const struct {
        QString text;
        // The lines expected to show after the bounds are applied: one line still shows as 3, and
        // twelve as 8. For the wrapped paragraph it is -1, as its count depends on the font, and
        // more than 3 is all that is asked.
        int lines;
    } cases[] = {
        {QString(), 3},
        {QStringLiteral("one"), 3},
        {QStringLiteral("1\n2\n3\n4\n5"), 5},
        {QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12"), 8},
        {QStringLiteral("one long paragraph that has to wrap several times at this width to fit, and then some "
                        "more words to wrap onto a few further lines, and more, until it takes more lines than three "
                        "and fewer than eight"),
         -1},
    };
    for (const auto& c : cases) {
        editor->setPlainText(c.text);
        // The layout follows a change of text only after some events, so the height is waited for
        // before anything is measured.
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor->height() == editor->sizeHint().height(); }, 10000));
        if (c.lines > 0)
            EXPECT_EQ(editor->shownLines(), c.lines) << qPrintable(c.text);
        else
            EXPECT_GT(editor->shownLines(), 3) << "wrapped lines count";
        // A line's height can be a fraction while a widget's cannot: 5 lines of 17.5 are 87.5, and
        // 87 pixels are enough.
        EXPECT_GE(editor->viewport()->height(), qFloor(editor->shownLines() * line)) << "the layout gives it its lines";
        // Only the twelve lines go past the maximum, so only they may have something to scroll.
        // For the wrapped paragraph this also demands that it fits in full.
        EXPECT_EQ(editor->verticalScrollBar()->maximum() > 0, c.lines == 8) << qPrintable(c.text);
    }
    // The paragraph was set last and does not scroll, so the twelve lines are put back for the
    // caret check.
    editor->setPlainText(cases[3].text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->verticalScrollBar()->maximum() > 0; }, 10000));
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    EXPECT_GT(editor->verticalScrollBar()->value(), 0) << "the caret's line is in view";
}

// Follows the clear button from hidden, through appearing as text is typed and being reached by
// Tab, to a click that empties the field.
TEST(TextControls, TheClearButtonShowsWithTextClearsAsAnEditAndHandsTheFocusBack)
{
    Shown s;
    Observable<QString> search;
    auto* field = s.add(new TextField(s.fixture.theme, QStringLiteral("Search Contacts"), QStringLiteral("Search Contacts"),
                                      {.leadingSymbol = QStringLiteral("magnifyingglass"),
                                       .clearButton = QStringLiteral("Clear search")}));
    auto* after = s.add(new LinkButton(s.fixture.theme, QStringLiteral("After")));
    // Bound both ways, so search shows whether clearing reaches the owner or just empties the
    // field on screen.
    field->bindDraft([&] { return search.get(); }, [&](const QString& text) { search.set(text); });
    ASSERT_TRUE(s.show());
    EXPECT_FALSE(field->clearButton()->isVisible());
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("  "));
    EXPECT_TRUE(field->clearButton()->isVisible()) << "spaces count";
    // The button has to lie in the strip kept free of text at the right. In a field 300 wide with
    // a right text margin of 24 and no contents margin, it may start no further left than 276.
    EXPECT_GE(field->clearButton()->x(), field->width() - field->textMargins().right() - field->contentsMargins().right());

    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(field->clearButton()->hasFocus()) << "Tab goes from the field to its clear button";
    QTest::keyClick(field->clearButton(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    // The focus is on the link by now, so the field having it afterwards shows that the button
    // gave it there and did not just leave it.
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    // The owner's value is empty as well, so clearing was reported like typing.
    EXPECT_EQ(search.get(), QString());
    EXPECT_FALSE(field->clearButton()->isVisible());
    EXPECT_TRUE(field->hasFocus());
}

// A search with text: Escape clears it, as the clear button does, before the
// window's own Escape; an empty field or one without the button leaves Escape
// to the window.
TEST(TextControls, EscapeClearsASearchThatHasTextAndOtherwiseGoesToTheWindow)
{
    Shown s;
    Observable<QString> search;
    auto* field = s.add(new TextField(s.fixture.theme, QStringLiteral("Search Contacts"), QStringLiteral("Search Contacts"),
                                      {.clearButton = QStringLiteral("Clear search")}));
    auto* plain = s.add(new TextField(s.fixture.theme, QStringLiteral("Name"), QString()));
    field->bindDraft([&] { return search.get(); }, [&](const QString& text) { search.set(text); });
    int windowEscapes = 0;
    // Stands for a window that closes on Escape. Qt offers the key to the focused widget before it
    // runs a shortcut, and that is where the field can claim it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), field->window());
    QObject::connect(escape, &QShortcut::activated, [&] { ++windowEscapes; });
    ASSERT_TRUE(s.show());

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("maya"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(search.get(), QString()) << "cleared as an edit";
    EXPECT_EQ(windowEscapes, 0);
    EXPECT_TRUE(field->hasFocus());
    // The field has just been emptied, so it lets the key go and the window's count becomes 1.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(windowEscapes, 1) << "nothing left to clear";

    plain->setFocus();
    // This field has text but no clear button, so Escape leaves the text alone and goes to the
    // window, which then has 2.
    QTest::keyClicks(plain, QStringLiteral("Ana"));
    QTest::keyClick(plain, Qt::Key_Escape);
    EXPECT_EQ(plain->text(), QStringLiteral("Ana"));
    EXPECT_EQ(windowEscapes, 2);
}

// Moves through the fields with Tab, then clicks each, and reads the ring after each kind of
// arrival.
TEST(TextControls, AFieldShowsItsRingOnlyWhenTheKeyboardBroughtTheFocus)
{
    Shown s;
    auto* start = s.add(new LinkButton(s.fixture.theme, QStringLiteral("Start")));
    auto* line = s.add(new TextField(s.fixture.theme, QStringLiteral("Search"), QString()));
    auto* editor = s.add(new TextEditor(s.fixture.theme, QStringLiteral("Message"), QString()));
    auto* box = s.add(new FieldBox(s.fixture.theme, {.bordered = true}));
    // Drawn without a box of its own, so the box around it shows the ring and is the one to ask.
    auto* boxed = new TextField(s.fixture.theme, QStringLiteral("Reply"), QString(), {.boxed = false});
    box->row()->addWidget(boxed);
    ASSERT_TRUE(s.show());
    start->setFocus();
    for (QWidget* w : {static_cast<QWidget*>(line), static_cast<QWidget*>(editor), static_cast<QWidget*>(boxed)}) {
        // Tab goes to whichever widget has the focus at that moment, so each round starts where
        // the last one ended. The editor must let Tab move on, not type it, for the last field to
        // be reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(w->hasFocus()) << qPrintable(w->accessibleName());
    }
    EXPECT_TRUE(box->showsFocusRing());
    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_FALSE(line->showsFocusRing());
    QTest::keyClick(line, Qt::Key_Tab);
    EXPECT_TRUE(editor->showsFocusRing());
    // In an editor the viewport receives the mouse, not the editor itself.
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    EXPECT_FALSE(editor->showsFocusRing());
    // A point in the box's corner, outside the field, which has to pass the focus on to the field.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(boxed->hasFocus()) << "a click on the box beside the field focuses it";
    EXPECT_FALSE(box->showsFocusRing());
}

// Every kit control shows its ring by one rule: not after a click, after a
// key pressed since, after Tab; and a window coming back or a menu closing
// leaves it as it was.
TEST(TextControls, EveryControlShowsItsRingByTheOneKeyboardRule)
{
    Shown s;
    Theme& theme = s.fixture.theme;
    auto* start = s.add(new LinkButton(theme, QStringLiteral("Start")));
    auto* line = s.add(new TextField(theme, QStringLiteral("Search"), QString()));
    auto* editor = s.add(new TextEditor(theme, QStringLiteral("Message"), QString()));
    auto* label = s.add(new SelectableText(theme, QStringLiteral("+44 20 7946 0018"), style::body, ColourRole::primary));
    auto* box = s.add(new FieldBox(theme, {}));
    auto* boxed = new TextField(theme, QStringLiteral("Reply"), QString(), {.boxed = false});
    box->row()->addWidget(boxed);
    auto* check = s.add(new KitCheckbox(theme, QStringLiteral("Copy")));
    auto* volume = s.add(new KitSlider(theme, QStringLiteral("Volume"), {0, 100}));
    auto* onOff = s.add(new KitSwitch(theme, QStringLiteral("Banners")));
    auto* link = s.add(new LinkButton(theme, QStringLiteral("Email support")));
    ASSERT_TRUE(s.show());
    // A control may be split over several widgets: the one holding the focus, the one the mouse
    // must hit, and whoever shows the ring. For the boxed field, the box is both of the latter.
    struct Case {
        QWidget* control;
        QWidget* clicked;
        std::function<bool()> ring;
    };
    const Case cases[] = {
        {line, line, [=] { return line->showsFocusRing(); }},
        {editor, editor->viewport(), [=] { return editor->showsFocusRing(); }},
        {label, label, [=] { return label->showsFocusRing(); }},
        {boxed, box, [=] { return box->showsFocusRing(); }},
        {check, check, [=] { return check->showsFocusRing(); }},
        {volume, volume, [=] { return volume->showsFocusRing(); }},
        {onOff, onOff, [=] { return onOff->showsFocusRing(); }},
        {link, link, [=] { return link->showsFocusRing(); }},
    };
    // Sends just the event a widget gets when its window or a closed menu gives the focus back.
    // The focus itself does not move, so just the reason is put to the test.
    const auto comesBack = [](QWidget* control, Qt::FocusReason reason) {
        QFocusEvent in(QEvent::FocusIn, reason);
        QApplication::sendEvent(control, &in);
    };
    for (const Case& c : cases) {
        const char* name = c.control->metaObject()->className();
        QTest::mouseClick(c.clicked, Qt::LeftButton, {}, QPoint(2, c.clicked->height() / 2));
        ASSERT_TRUE(c.control->hasFocus()) << name;
        EXPECT_FALSE(c.ring()) << name << ": a click shows none";
        comesBack(c.control, Qt::ActiveWindowFocusReason);
        EXPECT_FALSE(c.ring()) << name << ": the window came back as it was";
        // Shift alone changes no text, value or selection, so the ring can only come from a key
        // having been pressed.
        QTest::keyClick(c.control, Qt::Key_Shift);
        EXPECT_TRUE(c.ring()) << name << ": a key pressed since shows it";
        // The same kind of return as before, but now with the ring on: it must be kept in this
        // state as well as when it was off.
        comesBack(c.control, Qt::PopupFocusReason);
        EXPECT_TRUE(c.ring()) << name << ": a menu closed, as it was";
        // Moves the focus away first, since giving it to a control that already has it would send
        // no event.
        start->setFocus(Qt::MouseFocusReason);
        c.control->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(c.ring()) << name << ": Tab shows it";
    }
}

// Builds one screen from the layout functions and checks that each control was made, follows its
// value and runs its action.
TEST(TextControls, TheBuilderMakesEachControlWithItsBindings)
{
    ThemeFixture f;
    // Bound to the field and the editor alike, so one change has to appear in both.
    Observable<QString> draft(QStringLiteral("Hello"));
    Observable<QString> number(QStringLiteral("+1 555"));
    int sends = 0, links = 0, smalls = 0;
    // The pointers are filled in by into() while the screen is built, and belong to the screen.
    TextField* field = nullptr;
    TextEditor* editor = nullptr;
    SelectableText* shown = nullptr;
    LinkButton* link = nullptr;
    BorderedButton* small = nullptr;
    using namespace layout;
    // Declared after the values and counters that its bindings and actions refer to, so it is
    // destroyed before them.
    std::unique_ptr<QWidget> screen(build(
        f.theme,
        column({.spacing = 6},
               fieldBox({.padding = {10, 7, 10, 7}},
                        textField(QStringLiteral("Message"), QStringLiteral("Message"), {.boxed = false})
                            .draft([&] { return draft.get(); }, [&](const QString& t) { draft.set(t); })
                            .onSubmit([&] { ++sends; })
                            .into(field)),
               textEditor(QStringLiteral("Body"), QString(), {.minimum = 3, .maximum = 8}, {.bordered = true})
                   .draft([&] { return draft.get(); }, [&](const QString& t) { draft.set(t); })
                   .into(editor),
               selectableText(QString(), style::caption, ColourRole::secondary, false)
                   .shownText([&] { return number.get(); })
                   .into(shown),
               linkButton(QStringLiteral("View source"), [&] { ++links; }).into(link),
               borderedButton({.title = QStringLiteral("Exit Demo")}, [&] { ++smalls; }).into(small))));
    // Checked before any use: a control whose into() was not carried out would still be null.
    ASSERT_TRUE(field && editor && shown && link && small);
    EXPECT_TRUE(qobject_cast<FieldBox*>(field->parentWidget()));
    EXPECT_EQ(field->text(), u"Hello");
    EXPECT_EQ(editor->draftText(), u"Hello");
    EXPECT_EQ(shown->text(), u"+1 555");
    number.set(QStringLiteral("+1 556"));
    draft.set(QStringLiteral("Bye"));
    // One turn of the event loop has to bring both changes to all three controls.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->text(), u"+1 556");
    EXPECT_EQ(field->text(), u"Bye");
    EXPECT_EQ(editor->draftText(), u"Bye");
    // The screen is never shown. The key and the clicks go straight to the widgets, so no active
    // window is needed.
    QTest::keyClick(field, Qt::Key_Return);
    link->click();
    small->click();
    // Compared together, so an action wired to the wrong control shows up as one count too high
    // and another too low.
    EXPECT_EQ(std::tuple(sends, links, smalls), std::tuple(1, 1, 1));
}
