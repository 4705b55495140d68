/*
 * Saves pictures of the share sheet with text, with nothing to send and after a failed send, in
 * light and in dark, six files in all. For each one a fresh fixture opens the sheet on a request
 * from the real command-line parser, waits until the item is resolved and checks the state before
 * the window is grabbed. The checks come first so that a wrong state stops the test rather than
 * leaving a misleading picture.
 */
#include "SheetFixture.h"

#include "ui/kit/ActionButton.h"
#include "ui/kit/TextLabel.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::SheetFixture;
using testing::StandInNimbrel;

// mkpath makes missing parents and is content with a folder that exists, so each call may repeat
// it. A picture of the same name from an earlier run is replaced.
QString screenshotPath(const QString& name)
{
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + QStringLiteral(".png");
}

// The sheet in each of its states, light and dark, for a person to look at;
// what each shows is held here too, so the pictures are of the right thing.
TEST(QuayletScreenshots, TheSheetResolvedEmptyAndFailedInBothSchemes)
{
    const QString failure = QStringLiteral("Nimbrel isn't ready yet - try again in a moment.");
    for (const bool dark : {false, true}) {
        const QString scheme = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        {
            SheetFixture fixture(dark);
            const QByteArray words = "Meet at the north entrance of the station at 6:15, bring the tickets and the "
                                     "blue umbrella.\nIf the trains run late, we take the 18:40 instead and walk from "
                                     "the harbour - it is only ten minutes along the quay.";
            // No arguments at a terminal parse to an empty request; the text comes through the
            // second argument of open and the give that follows.
            fixture.open(std::get<ShareRequest>(share_command_line::parse({}, true)), true);
            fixture.give(words);
            ASSERT_TRUE(fixture.resolved());
            EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());
            ASSERT_TRUE(fixture.sheet->grab().save(screenshotPath(QStringLiteral("sheet-resolved") + scheme)));
        }
        {
            SheetFixture fixture(dark);
            // A character device holds no text to share, which brings up the empty state.
            fixture.open(std::get<ShareRequest>(share_command_line::parse({QStringLiteral("/dev/null")}, true)));
            ASSERT_TRUE(fixture.resolved());
            EXPECT_EQ(fixture.sheet->payloadLabel()->text(), u"There's nothing here to send.");
            ASSERT_TRUE(fixture.sheet->grab().save(screenshotPath(QStringLiteral("sheet-empty") + scheme)));
        }
        {
            SheetFixture fixture(dark);
            // Set before Return, as the answer has to be in place when the call arrives.
            fixture.nimbrel->answerWith(StandInNimbrel::Answer::error, {QStringLiteral("NotReady"), failure});
            fixture.open(std::get<ShareRequest>(
                share_command_line::parse({QStringLiteral("https://example.org/articles/2026/quay-walks?ref=share")}, true)));
            ASSERT_TRUE(fixture.resolved());
            QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
            ASSERT_TRUE(testing::spinUntil([&] { return fixture.sheet->failureLabel()->text() == failure; }, testing::patience));
            // The label has its text before the sheet is laid out and painted with it, so the
            // picture waits for the drawing.
            ASSERT_TRUE(fixture.drawn());
            ASSERT_TRUE(fixture.sheet->grab().save(screenshotPath(QStringLiteral("sheet-failed") + scheme)));
        }
    }
}

} // namespace
} // namespace nimbrel
