#include "SheetFixture.h"

#include "base/Text.h"
#include "quaylet/SharedText.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/TextLabel.h"
#include "support/WindowHints.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using testing::SheetFixture;
using testing::StandInNimbrel;

const QString nothingHere = QStringLiteral("There's nothing here to send.");

// How a case hands its item to the sheet: the arguments (files named in the
// test's folder), or standard input.
struct Given {
    QStringList arguments;
    // Empty means that the case does not use standard input; a value, even a blank one, opens the
    // sheet on it.
    std::optional<QByteArray> input;
};

ShareRequest requestFor(const QStringList& arguments)
{
    // Parsed as if at a terminal, so an empty list does not ask for standard input by itself; open
    // passes that separately. Arguments that parse to anything but a request make std::get throw.
    return std::get<ShareRequest>(share_command_line::parse(arguments, true));
}

void open(SheetFixture& fixture, const Given& given)
{
    fixture.open(requestFor(given.arguments), given.input.has_value());
    // Written after the sheet is open, so the text arrives at a sheet that is already waiting for
    // it.
    if (given.input)
        fixture.give(*given.input);
}

TEST(ShareSheet, EachKindOfShareReachesNimbrelAsItsTextOnReturn)
{
    struct Case {
        const char* name;
        // A function rather than a value, because files are made in the folder of a fixture that
        // exists only once the case runs.
        std::function<Given(SheetFixture&)> given;
        QString sent;
        bool isURL = false;
    };
    // The escapes, the query and the fragment have to arrive as they were typed, neither decoded
    // nor encoded again.
    const QString linkGiven = QStringLiteral("https://example.org/a%20path?q=1&r=%20x#top");
    // A character of 4,001 bytes: a file of them passes 1 MiB inside one.
    const QString heavy = u'a' + QStringLiteral("\u0301").repeated(2000);
    // Holds characters with a meaning in URLs, a blank line inside the text and an emoji outside
    // the basic plane, to show that nothing on the way rewrites them.
    const QString special = QStringLiteral("a & b = c # 50% + d\nünïcödé 日本 🙂\n\nlast line");
    // The limit for a file's text is 8000 characters as a reader sees them, and at most the first
    // MiB is read. For the heavy file the MiB decides: 300 characters of 4,001 bytes make
    // 1,200,300 bytes, 262 of them fit whole in 1,048,576, and the 314 bytes left over are part of
    // the next one and must be dropped. A cut by bytes alone would leave a letter with some of its
    // accents missing.
    const std::vector<Case> cases {
        {"a link", [&](SheetFixture&) { return Given {{linkGiven}}; }, linkGiven, true},
        {"a link with a text file before it",
         [&](SheetFixture& f) { return Given {{f.file(QStringLiteral("notes.txt"), "words"), linkGiven}}; }, linkGiven,
         true},
        {"a text file, trimmed with its inner newlines",
         [](SheetFixture& f) { return Given {{f.file(QStringLiteral("notes.txt"), "  \n first\n\nsecond \t\n")}}; },
         QStringLiteral("first\n\nsecond")},
        {"a text file named by a file: URL and without a name that says so",
         [](SheetFixture& f) { return Given {{QUrl::fromLocalFile(f.file(QStringLiteral("notes"), "plain words")).toString()}}; },
         QStringLiteral("plain words")},
        {"a relative path, from the folder quaylet started in",
         [](SheetFixture& f) { f.file(QStringLiteral("here.txt"), "here"); return Given {{QStringLiteral("here.txt")}}; },
         QStringLiteral("here")},
        {"8000 of 9000 two-byte characters",
         [](SheetFixture& f) { return Given {{f.file(QStringLiteral("e.txt"), QStringLiteral("é").repeated(9000).toUtf8())}}; },
         QStringLiteral("é").repeated(8000)},
        {"8000 of 9000 combined characters",
         [](SheetFixture& f) {
             // One letter with two combining marks is three code units but one character, so 8000
             // characters keep 24,000 units. Counting units would keep a third of that.
             return Given {{f.file(QStringLiteral("c.txt"), QStringLiteral("e\u0301\u0323").repeated(9000).toUtf8())}};
         },
         QStringLiteral("e\u0301\u0323").repeated(8000)},
        {"8000 of 9000 emoji sequences",
         [](SheetFixture& f) {
             // Each repeat is two characters, a family joined from three emoji and a flag made of
             // two letters. 4500 repeats are 9000 characters, and the 8000 that are kept make 4000
             // repeats.
             return Given {{f.file(QStringLiteral("f.txt"), QStringLiteral("👩‍👩‍👧🇫🇷").repeated(4500).toUtf8())}};
         },
         QStringLiteral("👩‍👩‍👧🇫🇷").repeated(4000)},
        {"the first 8000 of a file over 1 MiB",
         [](SheetFixture& f) {
             // Nine bytes a line, so 1.8 million bytes in all. The expected text is built from
             // 2000 lines, as their 14,000 characters are already more than the 8000 wanted: 1142
             // whole lines give 7994, and the last six are "line €" without its newline.
             return Given {{f.file(QStringLiteral("big.log"), QStringLiteral("line €\n").repeated(200'000).toUtf8())}};
         },
         text::trimmed(text::leftGraphemes(QStringLiteral("line €\n").repeated(2000), 8000))},
        {"the whole characters in the first MiB of a file of large ones",
         [&](SheetFixture& f) { return Given {{f.file(QStringLiteral("heavy.txt"), heavy.repeated(300).toUtf8())}}; },
         heavy.repeated(int(shared_text::maxFileBytes / heavy.toUtf8().size()))},
        {"standard input, trimmed, every character as it was",
         [&](SheetFixture&) { return Given {{}, QByteArray("  \t") + special.toUtf8() + "\n\n  "}; }, special},
        {"standard input that is not UTF-8, as Latin-1",
         [](SheetFixture&) { return Given {{}, QByteArray("caf\xe9 cr\xe8me")}; }, QStringLiteral("café crème")},
        {"standard input of the most the phone takes",
         [](SheetFixture&) { return Given {{}, QByteArray(shared_text::maxInputBytes, 'x')}; },
         QString(shared_text::maxInputBytes, u'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that calls, files and exit status from one cannot reach
        // the next.
        SheetFixture fixture;
        ASSERT_TRUE(fixture.nimbrel->ready());
        open(fixture, c.given(fixture));
        ASSERT_TRUE(fixture.resolved());
        // Checked before Return, so a failure tells a wrongly read item from one that changed on
        // its way to Nimbrel.
        ASSERT_EQ(fixture.sheet->resolvedPayload(), c.sent);
        EXPECT_EQ(fixture.sheet->resolvedIsURL(), c.isURL);
        // The label may show the text in another form than the one sent, so it is compared with
        // shownText and the payload with the text itself.
        EXPECT_EQ(fixture.sheet->payloadLabel()->text(), ShareViewController::shownText(c.sent));
        EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());

        QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
        ASSERT_TRUE(fixture.finished());
        EXPECT_EQ(*fixture.exitStatus, ShareViewController::exitSent);
        ASSERT_EQ(fixture.nimbrel->calls().size(), 1u);
        // Even a share that came from a file goes as text; Nimbrel is handed no file names.
        EXPECT_EQ(fixture.nimbrel->calls()[0].files, QStringList());
        EXPECT_EQ(fixture.nimbrel->calls()[0].text, c.sent);
    }
}

TEST(ShareSheet, WhatHoldsNoTextSaysSoAtOnceAndSendsNothing)
{
    struct Case {
        const char* name;
        std::function<Given(SheetFixture&)> given;
        // Most rows leave this out and expect the common sentence; the ones over the size limit
        // name their own.
        QString shown = nothingHere;
    };
    // The NUL rows give their length, 7 and 9, because a QByteArray made from a bare literal would
    // end at the NUL and hold plain text. In the last row the input is just over half the limit,
    // but every 0xE9 byte becomes two in UTF-8: n / 2 + 1 bytes grow to n + 2 for an even limit n.
    // The size therefore has to be judged after the conversion.
    const std::vector<Case> cases {
        {"a picture", [](SheetFixture& f) { return Given {{f.file(QStringLiteral("a.png"), "\x89PNG\r\n\x1a\n....")}}; }},
        {"text in a file named as a picture",
         [](SheetFixture& f) { return Given {{f.file(QStringLiteral("b.jpg"), "just words")}}; }},
        {"a text file holding a NUL",
         [](SheetFixture& f) { return Given {{f.file(QStringLiteral("c.txt"), QByteArray("one\0two", 7))}}; }},
        {"a blank text file", [](SheetFixture& f) { return Given {{f.file(QStringLiteral("d.txt"), " \n\t\n")}}; }},
        {"a folder", [](SheetFixture& f) { return Given {{f.folder.path()}}; }},
        {"a FIFO that nobody writes",
         [](SheetFixture& f) {
             // The name ends in .txt so that the name alone cannot rule it out. Opening a FIFO to
             // read normally blocks until somebody writes, and nobody does here, so the sheet must
             // decide without waiting for it.
             const QString fifo = f.folder.file(QStringLiteral("pipe.txt"));
             ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
             return Given {{fifo}};
         }},
        {"a character device", [](SheetFixture&) { return Given {{QStringLiteral("/dev/zero")}}; }},
        {"a missing file", [](SheetFixture& f) { return Given {{f.folder.file(QStringLiteral("gone.txt"))}}; }},
        {"a file: URL of another host", [](SheetFixture&) { return Given {{QStringLiteral("file://elsewhere/etc/hosts")}}; }},
        {"a link that is no URL", [](SheetFixture&) { return Given {{QStringLiteral("https://exa mple.org")}}; }},
        {"blank standard input", [](SheetFixture&) { return Given {{}, QByteArray(" \n\t\r\n ")}; }},
        {"standard input holding a NUL", [](SheetFixture&) { return Given {{}, QByteArray("text\0more", 9)}; }},
        {"standard input past what the phone takes",
         [](SheetFixture&) { return Given {{}, QByteArray(shared_text::maxInputBytes + 1, 'x')}; },
         QStringLiteral("This text is too long to send.")},
        {"Latin-1 input that grows past it in UTF-8",
         [](SheetFixture&) { return Given {{}, QByteArray(shared_text::maxInputBytes / 2 + 1, '\xe9')}; },
         QStringLiteral("This text is too long to send.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture fixture;
        open(fixture, c.given(fixture));
        ASSERT_TRUE(fixture.resolved());
        EXPECT_EQ(fixture.sheet->payloadLabel()->text(), c.shown);
        EXPECT_EQ(fixture.sheet->resolvedPayload(), std::nullopt);
        EXPECT_FALSE(fixture.sheet->sendButton()->isEnabled());
        // Return goes through the sheet's key handling and the direct send goes past it, so send
        // itself has to refuse when there is no payload.
        QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
        fixture.sheet->send();
        ASSERT_TRUE(fixture.settled());
        EXPECT_EQ(fixture.exitStatus, std::nullopt);
        EXPECT_TRUE(fixture.nimbrel->calls().empty());
    }
}

TEST(ShareSheet, ReturnBeforeTheTextIsKnownDoesNothingAndSendsOnceItIs)
{
    SheetFixture fixture;
    // Opened on standard input with nothing given yet, which keeps the sheet at its placeholder
    // for the first half.
    fixture.open(requestFor({}), true);
    ASSERT_TRUE(fixture.sheet->isVisible());
    EXPECT_EQ(fixture.sheet->payloadLabel()->text(), QStringLiteral("…"));
    EXPECT_FALSE(fixture.sheet->sendButton()->isEnabled());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(fixture.settled());
    EXPECT_EQ(fixture.exitStatus, std::nullopt);
    EXPECT_TRUE(fixture.nimbrel->calls().empty());

    // From here the same key that did nothing above sends the text.
    fixture.give("late words");
    ASSERT_TRUE(fixture.resolved());
    EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(fixture.finished());
    EXPECT_EQ(*fixture.exitStatus, ShareViewController::exitSent);
    ASSERT_EQ(fixture.nimbrel->calls().size(), 1u);
    EXPECT_EQ(fixture.nimbrel->calls()[0].text, u"late words");
}

TEST(ShareSheet, IsOneSizeAndOffersNoMaximise)
{
    SheetFixture fixture;
    fixture.open(requestFor({QStringLiteral("https://example.org")}));
    // The window has to be on the display before its hints are asked for.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fixture.sheet.get()));
    // Equal limits leave the user no size to drag to.
    EXPECT_EQ(fixture.sheet->minimumSize(), fixture.sheet->maximumSize());
    EXPECT_FALSE(testing::offersMaximise(*fixture.sheet));
}

TEST(ShareSheet, EscapeCancelAndClosingTheWindowEndCancelledWithoutACall)
{
    const std::vector<std::pair<const char*, std::function<void(ShareViewController&)>>> ways {
        {"Escape", [](ShareViewController& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
        {"Cancel", [](ShareViewController& sheet) { QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton); }},
        {"closing the window", [](ShareViewController& sheet) { sheet.close(); }},
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        SheetFixture fixture;
        fixture.open(requestFor({QStringLiteral("https://example.org")}));
        ASSERT_TRUE(fixture.resolved());
        end(*fixture.sheet);
        ASSERT_TRUE(fixture.finished());
        EXPECT_EQ(*fixture.exitStatus, ShareViewController::exitCancelled);
        EXPECT_FALSE(fixture.sheet->isVisible());
        // Settles after the end as well, so that a call made on the way out would still be
        // recorded and fail the check.
        ASSERT_TRUE(fixture.settled());
        EXPECT_TRUE(fixture.nimbrel->calls().empty());
    }
}

// A send under way cannot be taken back: ended then, the sheet goes at once
// and its status waits for Nimbrel, so it says whether the text was taken.
TEST(ShareSheet, EndedDuringASendItsStatusSaysWhetherNimbrelTookTheText)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken ? "taken" : "not answered");
        SheetFixture fixture;
        fixture.nimbrel->answerWith(StandInNimbrel::Answer::silent);
        fixture.open(requestFor({QStringLiteral("https://example.org")}));
        ASSERT_TRUE(fixture.resolved());
        QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
        // Closing before the call has arrived would not prove that a send was under way.
        ASSERT_TRUE(testing::spinUntil([&] { return fixture.nimbrel->calls().size() == 1; }, testing::patience));
        fixture.sheet->close();
        EXPECT_FALSE(fixture.sheet->isVisible());
        // The window is gone by now but the status has to stay empty: nobody knows yet whether the
        // text was taken.
        ASSERT_TRUE(fixture.settled());
        EXPECT_EQ(fixture.exitStatus, std::nullopt) << "ended before Nimbrel answered";
        // One pass lets the held call succeed. The other moves the test's clock to the time-out,
        // so no real time is spent waiting for it.
        if (taken)
            fixture.nimbrel->takeHeldCalls();
        else
            fixture.clock.advance(PhoneHandOver::answerTimeout);
        ASSERT_TRUE(fixture.finished());
        // No answer counts as not sent, so the status is then the same as for a plain cancel.
        EXPECT_EQ(*fixture.exitStatus, taken ? ShareViewController::exitSent : ShareViewController::exitCancelled);
    }
}

TEST(ShareSheet, CancelWhileStandardInputStaysOpenEndsAtOnce)
{
    SheetFixture fixture;
    // Nothing is given after this, so the input never ends and the sheet has to finish without its
    // text.
    fixture.open(requestFor({}), true);
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Escape);
    ASSERT_TRUE(fixture.finished());
    EXPECT_EQ(*fixture.exitStatus, ShareViewController::exitCancelled);
    // The writer never finished; the worker reading its pipe must let the sheet go.
    fixture.sheet.reset();
}

TEST(ShareSheet, AFailedHandOverStaysWithItsReasonAndSendsAgain)
{
    SheetFixture fixture;
    const QString notReady = QStringLiteral("Nimbrel isn't ready yet - try again in a moment.");
    fixture.nimbrel->answerWith(StandInNimbrel::Answer::error, {QStringLiteral("NotReady"), notReady});
    fixture.open(requestFor({QStringLiteral("https://example.org/page")}));
    ASSERT_TRUE(fixture.resolved());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(testing::spinUntil([&] { return fixture.sheet->failureLabel()->text() == notReady; }, testing::patience));
    ASSERT_TRUE(fixture.drawn());
    EXPECT_TRUE(fixture.sheet->isVisible());
    EXPECT_EQ(fixture.exitStatus, std::nullopt);
    // The failure is shown beside the text and does not replace it, so the user can send the same
    // item again.
    EXPECT_EQ(fixture.sheet->payloadLabel()->text(), u"https://example.org/page");
    EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());

    // Holds for the next call; the first has already had its error.
    fixture.nimbrel->answerWith(StandInNimbrel::Answer::sent);
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(fixture.finished());
    EXPECT_EQ(*fixture.exitStatus, ShareViewController::exitSent);
    // The failed call and the repeated one.
    EXPECT_EQ(fixture.nimbrel->calls().size(), 2u);
}

TEST(ShareSheet, WithoutNimbrelOnTheBusTheSheetSaysItCouldNotReachIt)
{
    SheetFixture fixture(false, false);
    fixture.open(requestFor({QStringLiteral("https://example.org")}));
    ASSERT_TRUE(fixture.resolved());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(testing::spinUntil(
        [&] { return fixture.sheet->failureLabel()->text() == u"Couldn't reach Nimbrel."; }, testing::patience));
    ASSERT_TRUE(fixture.drawn());
    EXPECT_EQ(fixture.exitStatus, std::nullopt);
    EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());
}

TEST(ShareSheet, ANimbrelThatNeverAnswersFailsAtTheTimeOutAndSendIsHeldMeanwhile)
{
    SheetFixture fixture;
    fixture.nimbrel->answerWith(StandInNimbrel::Answer::silent);
    fixture.open(requestFor({QStringLiteral("https://example.org")}));
    ASSERT_TRUE(fixture.resolved());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(testing::spinUntil([&] { return fixture.nimbrel->calls().size() == 1; }, testing::patience));
    ASSERT_TRUE(fixture.drawn());
    // Send is held while an answer is awaited. The Return after this must add no second call,
    // which the count at the end of the test confirms.
    EXPECT_FALSE(fixture.sheet->sendButton()->isEnabled());
    QTest::keyClick(fixture.sheet.get(), Qt::Key_Return);

    // One second short of the limit nothing may be shown yet; the second that follows reaches it
    // exactly. Together they hold the time-out to its value, where one long step would accept a
    // shorter one too.
    fixture.clock.advance(PhoneHandOver::answerTimeout - 1s);
    ASSERT_TRUE(fixture.drawn());
    EXPECT_EQ(fixture.sheet->failureLabel()->text(), QString());
    fixture.clock.advance(1s);
    ASSERT_TRUE(testing::spinUntil(
        [&] { return fixture.sheet->failureLabel()->text() == u"Couldn't reach Nimbrel."; }, testing::patience));
    ASSERT_TRUE(fixture.drawn());
    // The time-out gives Send back, so the user can try again after it.
    EXPECT_TRUE(fixture.sheet->sendButton()->isEnabled());
    EXPECT_EQ(fixture.exitStatus, std::nullopt);
    ASSERT_TRUE(fixture.settled());
    // Counted after settling, so a Return kept back during the wait and sent late would show up
    // here.
    EXPECT_EQ(fixture.nimbrel->calls().size(), 1u);
}

TEST(ShareSheet, ErrorsOfTheBusNeverReachTheUser)
{
    // A message is shown when the error name is one of Nimbrel's own and the message is not empty.
    // The bus's own error fails the first condition and the bare NotReady fails the second, so
    // both give the fixed sentence.
    EXPECT_EQ(PhoneHandOver::failureText(QStringLiteral("com.tolvane.Nimbrel.Error.NothingToSend"), QStringLiteral("Nothing.")),
              u"Nothing.");
    EXPECT_EQ(PhoneHandOver::failureText(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                         QStringLiteral("The name was not provided by any .service files")),
              u"Couldn't reach Nimbrel.");
    EXPECT_EQ(PhoneHandOver::failureText(QStringLiteral("com.tolvane.Nimbrel.Error.NotReady"), QString()),
              u"Couldn't reach Nimbrel.");
}

} // namespace
} // namespace nimbrel
