// Every text control in every state it has, in each look of the gallery:
// pictures to look at, and the faults a picture shows checked in its pixels.
#include "ui/kit/BorderedButton.h"
#include "ui/kit/FieldBox.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/LinkButton.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "support/ActiveWindow.h"
#include "support/KitGallery.h"
#include "support/Pixels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

// The picture under construction: a root widget with its grid, plus the widgets the later checks
// need to find again. The grid is a child of the root, so it goes with it. The struct has no
// destructor and does not delete the root, and its raw pointers are good just as long as that root
// lives.
struct Strip {
    QWidget* widget = new QWidget;
    QGridLayout* grid = new QGridLayout(widget);
    // Filled in the order the rows are built, which is also the order in which the focus is moved
    // through them.
    std::vector<QWidget*> focused; // each shown focused from the keyboard, one at a time
    // This and filledTo are the enabled fields with text from column 1. They are never focused, so
    // their pixels can be measured without a ring in the way.
    TextField* filledSearch = nullptr;
    TextField* filledTo = nullptr;

    Strip() { grid->setSpacing(10); }
    // Puts a widget in the grid and hands it back. Aligned left, it keeps its own size instead of
    // being stretched to the column; a width of 0 leaves it the width it asks for.
    QWidget* cell(int row, int column, QWidget* w, int width = 0)
    {
        if (width > 0)
            w->setFixedWidth(width);
        grid->addWidget(w, row, column, Qt::AlignLeft | Qt::AlignVCenter);
        return w;
    }
};

constexpr int fieldWidth = 180;

// Rows 0 and 1, a search field above a bordered one. The columns are the states: 0 empty, 1
// filled, 2 focused, 3 disabled, with a right-to-left text in column 4 of the second row.
void fields(Strip& s, Theme& t)
{
    const FieldFace search {.leadingSymbol = QStringLiteral("magnifyingglass"), .clearButton = QStringLiteral("Clear search")};
    const FieldFace to {.bordered = true};
    // The text of state 1 has accents above capitals and tails below the line, so it needs the
    // full height of a line, which the ink check relies on. Its & and <b> must appear as typed.
    const QString texts[] = {QString(), QStringLiteral("Jiggly Type Ąÿ & <b>"), QStringLiteral("Ada Lovelace"),
                             QStringLiteral("Ada Lovelace")};
    for (int state = 0; state < 4; ++state) {
        auto* a = new TextField(t, QStringLiteral("Search Messages"), QStringLiteral("Search Messages"), search);
        auto* b = new TextField(t, QStringLiteral("To"), QStringLiteral("Phone number or email"), to);
        a->setText(texts[state]);
        // State 0 takes the empty text and state 2 the name from the list above; state 1 repeats
        // the tall text and state 3 shows a number instead of the name.
        b->setText(state == 1 ? QStringLiteral("Jiggly Type Ąÿ & <b>") : state == 3 ? QStringLiteral("+44 20 7946 0018")
                                                                                    : texts[state]);
        s.cell(0, state, a, fieldWidth);
        s.cell(1, state, b, fieldWidth);
        if (state == 1) {
            s.filledSearch = a;
            s.filledTo = b;
        }
        if (state == 2) {
            s.focused.push_back(a);
            s.focused.push_back(b);
        }
        a->setEnabled(state != 3);
        b->setEnabled(state != 3);
    }
    auto* rtl = new TextField(t, QStringLiteral("To"), QString(), to);
    rtl->setText(QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"));
    s.cell(1, 4, rtl, fieldWidth);
}

// Row 2 holds boxes with a borderless field and a send button inside, row 3 the multi-line
// editors. The first four columns mean the same states as in fields(); the editors have a fifth
// for text that is too long.
void composers(Strip& s, Theme& t)
{
    for (int state = 0; state < 4; ++state) {
        auto* box = new FieldBox(t, {.padding = {10, 5, 5, 5}, .bordered = true}, 6);
        auto* field = new TextField(t, QStringLiteral("Reply"), QStringLiteral("Reply…"), {.style = {11, QFont::Normal}, .boxed = false});
        field->setText(state == 0 ? QString() : QStringLiteral("On my way"));
        box->row()->addWidget(field);
        // The send symbol is in the quiet colour while there is nothing to send, and in the accent
        // colour once the field has text.
        box->row()->addWidget(new IconButton(t, {.symbol = QStringLiteral("arrow.up.circle.fill"), .points = 16,
                                                 .role = state == 0 ? ColourRole::secondary : ColourRole::accent,
                                                 .box = {18, 18}},
                                             QStringLiteral("Send reply")));
        // Disabling the box disables the field and the button inside it too, as Qt passes the
        // state down to children.
        box->setEnabled(state != 3);
        s.cell(2, state, box, fieldWidth);
        // The field takes the focus, not the box. The test later finds the box through the field's
        // parent.
        if (state == 2)
            s.focused.push_back(field);
    }
    for (int state = 0; state < 5; ++state) {
        auto* editor = new TextEditor(t, QStringLiteral("Message"), QStringLiteral("Type a message"), {.bordered = true},
                                      {.minimum = 3, .maximum = 8});
        // The last text has twelve lines against a maximum of eight, so column 4 shows an editor
        // that has to scroll.
        const QString texts[] = {QString(), QStringLiteral("Dinner at eight?\nBring the map & <i>the</i> torch."),
                                 QStringLiteral("Dinner at eight?"), QStringLiteral("Dinner at eight?"),
                                 QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12")};
        editor->setPlainText(texts[state]);
        editor->setEnabled(state != 3);
        s.cell(3, state, editor, fieldWidth);
        if (state == 2)
            s.focused.push_back(editor);
    }
}

// Row 4: the same message plain, partly selected, focused and disabled, then a right-to-left one
// in column 4.
void texts(Strip& s, Theme& t)
{
    const QString message = QStringLiteral("Turn on Contacts Synchronizer, then click Try Again. Tom & <b>Jerry</b>");
    for (int state = 0; state < 4; ++state) {
        auto* label = new SelectableText(t, message, style::caption, ColourRole::secondary);
        // Eight characters from index 8: "Turn on " takes 0 to 7, so the word "Contacts" is
        // selected.
        if (state == 1)
            label->setSelection(8, 8);
        label->setEnabled(state != 3);
        s.cell(4, state, label, fieldWidth);
        if (state == 2)
            s.focused.push_back(label);
    }
    s.cell(4, 4, new SelectableText(t, QStringLiteral("\u05d4\u05e4\u05e2\u05dc \u05d0\u05ea \u05e1\u05e0\u05db\u05e8\u05d5\u05df "
                                                      "\u05d0\u05e0\u05e9\u05d9 \u05d4\u05e7\u05e9\u05e8"),
                                    style::caption, ColourRole::secondary),
           fieldWidth);
}

// Rows 5 and 6 each sit in a widget of their own, so the buttons stand side by side at their own
// widths and do not follow the grid's columns.
void buttons(Strip& s, Theme& t)
{
    auto* links = new QWidget;
    auto* linkRow = new QHBoxLayout(links);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(12);
    auto* smalls = new QWidget;
    auto* smallRow = new QHBoxLayout(smalls);
    smallRow->setContentsMargins(0, 0, 0, 0);
    smallRow->setSpacing(8);
    // normal, hovered, pressed, focused, disabled
    for (int state = 0; state < 5; ++state) {
        auto* link = new LinkButton(t, QStringLiteral("Email support"));
        // The three kinds of face are spread over the states: title alone in state 0, symbol alone
        // in state 4, and both in states 1 to 3. The symbol alone has no title to be named by, so
        // it is given an accessible name.
        auto* small = new BorderedButton(
            t, state == 0   ? BorderedButton::Face {.title = QStringLiteral("Reply & Archive")}
               : state == 4 ? BorderedButton::Face {.symbol = QStringLiteral("xmark"), .accessibleName = QStringLiteral("Dismiss call")}
                            : BorderedButton::Face {.title = QStringLiteral("Exit Demo"),
                                                    .symbol = QStringLiteral("rectangle.portrait.and.arrow.right")});
        for (KitButton* b : {static_cast<KitButton*>(link), static_cast<KitButton*>(small)}) {
            // Hover and press are set by hand, since no pointer is over the widgets. setDown
            // changes the look without running a click.
            b->setAttribute(Qt::WA_UnderMouse, state == 1);
            b->setDown(state == 2);
            if (state == 3)
                s.focused.push_back(b);
        }
        // Here state 4 disables the link alone; the small button with just a symbol stays enabled,
        // and a disabled small button is added after the loop.
        link->setEnabled(state != 4);
        linkRow->addWidget(link);
        smallRow->addWidget(small);
    }
    auto* disabledSmall = new BorderedButton(t, {.title = QStringLiteral("Exit Demo")});
    disabledSmall->setEnabled(false);
    smallRow->addWidget(disabledSmall);
    linkRow->addStretch();
    smallRow->addStretch();
    s.grid->addWidget(links, 5, 0, 1, 5);
    s.grid->addWidget(smalls, 6, 0, 1, 5);
}

// The ink of the text inside a field: rows that differ from its fill.
std::pair<int, int> inkRows(const QImage& image, const QRect& field, const QMargins& padding)
{
    // The fill is sampled 3 pixels inside the left edge at mid height, which must be in the
    // padding, clear of both the border and the text.
    const QColor fill = image.pixelColor(field.left() + 3, field.center().y());
    int first = -1, last = -1;
    // Two rows are skipped at the top and two at the bottom, so a border is not taken for ink. The
    // sides are narrowed by the padding.
    for (int y = field.top() + 2; y < field.bottom() - 1; ++y)
        for (int x = field.left() + padding.left(); x < field.right() - padding.right(); ++x)
            if (colourDistance(image.pixelColor(x, y), fill) > 60) {
                if (first < 0)
                    first = y;
                last = y;
                // One pixel of ink is enough to count the row.
                break;
            }
    // Both are -1 when no row has ink, which the caller must check before using them.
    return {first, last};
}

} // namespace

TEST(TextControlsGallery, ShowsEachControlInEveryStateAndLook)
{
    // Shared by the two callbacks: the first builds a new strip for each look, and the second uses
    // its pointers to find the widgets in the picture.
    std::unique_ptr<Strip> strip;
    renderGallery(
        QStringLiteral("text-controls"),
        [&](Theme& theme) {
            strip = std::make_unique<Strip>();
            fields(*strip, theme);
            composers(*strip, theme);
            texts(*strip, theme);
            buttons(*strip, theme);
            return strip->widget;
        },
        [&](const GalleryLook& look, QWidget* built, const QImage& first) {
            SCOPED_TRACE(qPrintable(look.suffix()));
            QWidget& window = *built->window();
            // Focus needs an active window. A failed ASSERT here leaves just this callback, not
            // the whole test.
            ASSERT_TRUE(showActive(window));
            // One focus to a window: each focused state is grabbed on its own and set in.
            QImage image = first;
            QPainter composite(&image);
            for (QWidget* target : strip->focused) {
                // The Tab reason matters: focus given by a click would show no ring.
                target->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                const QImage focused = window.grab().toImage();
                // A field inside a box leaves the ring to the box, so the whole box is cut out and
                // not the field alone.
                QWidget* shown = qobject_cast<FieldBox*>(target->parentWidget()) ? target->parentWidget() : target;
                // Three pixels more on each side take in a ring drawn outside the control.
                // Clipping to the window keeps the source inside the grabbed picture.
                const QRect area = QRect(shown->mapTo(&window, QPoint(0, 0)), shown->size())
                                       .marginsAdded({3, 3, 3, 3})
                                       .intersected(window.rect());
                // The source rectangle is in the picture's own pixels and the target in window
                // units: at a ratio of 2, an area at (10, 20) is read from (20, 40) at twice its
                // size.
                const qreal ratio = focused.devicePixelRatio();
                composite.drawImage(QRectF(area), focused,
                                    QRectF(area.topLeft() * ratio, area.size() * ratio));
            }
            // The painter must let go of the image before it is saved and its pixels are read.
            composite.end();
            image.save(galleryPath(QStringLiteral("text-controls-") + look.suffix()));

            // The field's text fits its height: nothing of its ascenders or descenders is cut.
            for (TextField* field : {strip->filledSearch, strip->filledTo}) {
                const QRect at(field->mapTo(&window, QPoint(0, 0)), field->size());
                const auto [top, bottom] = inkRows(image, at, field->face().padding);
                ASSERT_GE(top, 0) << "the text shows";
                EXPECT_GE(top, at.top() + field->face().padding.top()) << "ascenders inside the text area";
                EXPECT_LE(bottom, at.bottom() - field->face().padding.bottom()) << "descenders inside it";
                // Both rows are counted, hence the + 1: ink from row 12 to row 27 is 16 rows high.
                EXPECT_GE(bottom - top + 1, QFontMetrics(field->font()).ascent()) << "not squashed";
            }
            // The search box's corners are rounded with its radius, on the window's background.
            const QRect box(strip->filledSearch->mapTo(&window, QPoint(0, 0)), strip->filledSearch->size());
            const QColor outside = image.pixelColor(box.left() - 2, box.top() + 1);
            // Ten pixels in is past the curve of an 8 pixel corner, so this is pure fill.
            const QColor fill = image.pixelColor(box.left() + 10, box.top() + 3);
            EXPECT_GE(colourDistance(outside, fill), 6) << "the wash shows on the background";
            EXPECT_LE(colourDistance(image.pixelColor(box.left(), box.top()), outside), 3) << "the corner is cut";
            // With a radius of 8 the curve ends 8 pixels in and the top edge runs straight from
            // there, so this pixel must already be filled.
            EXPECT_LE(colourDistance(image.pixelColor(box.left() + 8, box.top() + 1), fill), 4) << "radius 8";
        });
}
