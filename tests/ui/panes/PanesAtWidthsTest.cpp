// The panes whose rows change with the window's width: text is cut where
// its room ends, and buttons stay with what they act on.
#include "ui/kit/SelectableText.h"
#include "PaneFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::PaneFixture;
namespace event = device_event;

namespace {
// Maps the widget's top left corner into the pane's coordinates, so that widgets with different
// parents can be compared. The pane has to be an ancestor of the widget, as mapTo requires.
QRect inPane(const QWidget* widget, PaneFixture& f)
{
    return QRect(widget->mapTo(&f.pane(), QPoint(0, 0)), widget->size());
}
} // namespace

TEST(PanesAtWidths, AClipboardRowShowsAllTheTextItsTwoLinesHold)
{
    const QString words = u"Remember: water the plants on Thursday, return the library books and book the car "
                          u"for the trip to the coast, then call the garage about the tyres."_s;
    const QString endless = QString(u"lorem ipsum "_s).repeated(400); // far more than any two lines
    for (int width : {760, 1600}) {
        // A new fixture for each width, so that no layout from 760 is left over at 1600.
        PaneFixture f;
        f.openOn(AppSection::clipboard);
        // The first item carries spaces before its words and line breaks after them, and the row
        // must show the words without either. The second runs to 12 * 400 = 4,800 characters.
        f.apply(event::ClipboardUpdated {{ClipboardItem {u"clip-1"_s, u"  "_s + words + u"\n\n"_s, ClipboardKind::text,
                                                         f.clock.now(), true},
                                           ClipboardItem {u"clip-2"_s, endless, ClipboardKind::text, f.clock.now(), true}}});
        f.window->resize(width, 700);
        f.settle();
        ASSERT_GT(words.size(), 80) << "longer than the preview";
        ASSERT_TRUE(f.shows(words)) << "the whole text on one line, not its preview, at " << width;
        for (TextLabel* label : f.pane().findChildren<TextLabel*>()) {
            if (label->text() != words)
                continue;
            // Two lines at most; at this width they hold it all, so nothing is cut.
            const int lines = (label->fontMetrics().horizontalAdvance(words) + label->width() - 1) / label->width();
            EXPECT_LE(label->height(), 2 * label->fontMetrics().lineSpacing() + 1);
            // The line count is rounded up: a text 900 wide in a label 700 wide gives (900 + 699)
            // / 700 = 2. Only the wide window has to reach 1.
            if (width >= 1600) {
                EXPECT_EQ(lines, 1) << "1,000 points of room hold the text whole";
            }
        }
        // A text too long for any room is laid out only as far as two lines can reach.
        bool foundEndless = false;
        // The cut text has to be shorter than its source and end in an ellipsis. The flag keeps
        // the loop from passing when no such label is found at all.
        for (const QString& shown : f.shownTexts()) {
            if (shown.startsWith(u"lorem ipsum")) {
                foundEndless = true;
                EXPECT_LT(shown.size(), endless.size());
                EXPECT_TRUE(shown.endsWith(u'\u2026'));
            }
        }
        EXPECT_TRUE(foundEndless);
    }
}

TEST(PanesAtWidths, ContactButtonsStayBesideTheNumbersAtEveryWidth)
{
    for (int width : {658, 760, 1600}) {
        PaneFixture f;
        f.openOn(AppSection::contacts);
        f.apply(event::ContactsUpdated {ContactDirectory(
            {{.uid = u"1"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 20 7946 0832 ext. 12"_s, u"555 1234"_s}}})});
        f.window->resize(width, 600);
        f.settle();
        // The right end of the longest number, measured by the text's own advance, because a label
        // can be wider than the text in it.
        int widestEnd = 0;
        for (const QString& number : {u"+44 20 7946 0832 ext. 12"_s, u"555 1234"_s}) {
            const auto texts = f.pane().findChildren<SelectableText*>();
            const auto shown = std::find_if(texts.begin(), texts.end(), [&](SelectableText* t) { return t->text() == number; });
            // Must stop the test here, since the end iterator would be dereferenced just below.
            ASSERT_NE(shown, texts.end()) << number.toStdString();
            widestEnd = std::max(widestEnd,
                                 (*shown)->mapTo(&f.pane(), QPoint(0, 0)).x()
                                     + (*shown)->fontMetrics().horizontalAdvance(number));
        }
        // Empty for the first number, so the comparison starts with the second.
        std::optional<int> column;
        for (const QString& number : {u"+44 20 7946 0832 ext. 12"_s, u"555 1234"_s}) {
            IconButton* message = f.named<IconButton>(u"Message Maya Chen at "_s + number);
            IconButton* copy = f.named<IconButton>(u"Copy "_s + number);
            ASSERT_TRUE(message && copy) << number.toStdString();
            const QRect m = inPane(message, f), c = inPane(copy, f);
            // Both rows are measured from the longest number, not from their own. If that number
            // ends at 240, the message button has to start between 246 and 270 in each row, the
            // short number's too.
            EXPECT_GE(m.left(), widestEnd + 6) << "after the number, at " << width;
            EXPECT_LE(m.left(), widestEnd + 30) << "and beside it, at " << width;
            // QRect's right() is the last pixel inside, so this rules out any overlap, and the
            // next check leaves at most 11 free pixels between the two buttons.
            EXPECT_GT(c.left(), m.right()) << "copy follows message";
            EXPECT_LE(c.left(), m.right() + 12);
            if (column) {
                EXPECT_EQ(m.left(), *column) << "each number's buttons in line";
            }
            column = m.left();
            EXPECT_LE(c.right(), f.pane().width()) << "inside the pane";
        }
    }
}
