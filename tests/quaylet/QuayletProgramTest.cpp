#include "ProgramFixture.h"
#include "ScreenReader.h"
#include "StandInNimbrel.h"
#include "XKeyboard.h"

#include "support/HeadlessDisplay.h"
#include "support/Waiting.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace nimbrel {
namespace {

using Nodes = QList<testing::ScreenReader::Node>;
using testing::ProgramFixture;
using testing::ScreenReader;
using testing::StandInNimbrel;

QString quayletProgram()
{
    // QStringLiteral needs a literal, so the build has to define QUAYLET_PROGRAM as a quoted
    // string.
    return QStringLiteral(QUAYLET_PROGRAM);
}

// Its exit status once it has ended by itself, or -1.
int endOf(QProcess& process)
{
    // A timeout and a crash both come back as -1, which no test expects, so either one fails the
    // comparison at the caller.
    if (!testing::spinUntil([&] { return process.state() == QProcess::NotRunning; }, testing::patience))
        return -1;
    // QProcess gives a meaningful exit code after a normal exit only, so the way it ended is
    // looked at first.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool shows(ScreenReader& reader, QProcess& process, const QString& text)
{
    // Asked by process id, so the same text in another program's window does not count.
    return reader.waitUntil(process.processId(), [&](const Nodes& nodes) { return ScreenReader::shows(nodes, text); });
}

// The programs on a private bus, read as a screen reader reads them.
struct ReadPrograms {
    ProgramFixture program;
    // Built from the client and bus address of program, which must therefore stay declared above
    // it; on destruction the reader goes first, while the bus is still there.
    ScreenReader reader {program.client(), program.busAddress()};

    bool ready() const { return program.ready() && reader.ready(); }
    // The path in the last argument makes the fixture start quaylet rather than its usual program.
    QProcess& quaylet(const QStringList& arguments) { return program.start(arguments, false, quayletProgram()); }
};

TEST(QuayletProgram, AnUnknownOptionEndsWith2AndHelpAndVersionWith0BeforeAnyWindow)
{
    ReadPrograms read;
    // These three runs should end before a window is made, so the test does not ask whether the
    // bus and the reader are ready.
    QProcess& unknown = read.quaylet({QStringLiteral("--text=hello")});
    EXPECT_EQ(endOf(unknown), 2);
    EXPECT_EQ(unknown.readAllStandardError(), "quaylet: unknown option --text=hello\nTry \"quaylet --help\" for more.\n");
    QProcess& help = read.quaylet({QStringLiteral("--help")});
    EXPECT_EQ(endOf(help), 0);
    EXPECT_TRUE(help.readAllStandardOutput().startsWith("Usage: quaylet"));
    QProcess& version = read.quaylet({QStringLiteral("--version")});
    EXPECT_EQ(endOf(version), 0);
    // NIMBREL_VERSION is joined to its neighbours by literal concatenation and has to be a string
    // macro.
    EXPECT_EQ(version.readAllStandardOutput(), "quaylet " NIMBREL_VERSION "\n");
}

TEST(QuayletProgram, ReturnHandsStandardInputToNimbrelAndEndsWith0AndEscapeEndsWith1WithoutACall)
{
    ReadPrograms read;
    ASSERT_TRUE(read.ready());
    ProgramFixture& program = read.program;
    ScreenReader& reader = read.reader;
    // On the bus before quaylet starts, so that the call made on Return finds somebody to answer
    // it.
    StandInNimbrel nimbrel(program.busAddress());
    ASSERT_TRUE(nimbrel.ready());

    QProcess& sending = read.quaylet({});
    // The two leading spaces and the final space and newline are to be trimmed, while the inner
    // newline and the ampersand stay, both on the sheet and in the call.
    sending.write("  piped words & more\nsecond line \n");
    // End of input is what makes the text known; with the channel left open the sheet would stay
    // at its placeholder.
    sending.closeWriteChannel();
    ASSERT_TRUE(shows(reader, sending, QStringLiteral("piped words & more\nsecond line")));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    EXPECT_EQ(endOf(sending), 0) << sending.readAllStandardError().constData();
    // An ASSERT, because the next line indexes the first call.
    ASSERT_EQ(nimbrel.calls().size(), 1u);
    EXPECT_EQ(nimbrel.calls()[0].text, u"piped words & more\nsecond line");

    QProcess& cancelled = read.quaylet({QStringLiteral("https://example.org/")});
    ASSERT_TRUE(shows(reader, cancelled, QStringLiteral("https://example.org/")));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Escape")}));
    EXPECT_EQ(endOf(cancelled), 1);
    // Still the one call from the first half: the cancelled sheet added none.
    EXPECT_EQ(nimbrel.calls().size(), 1u);
}

// Return presses the button that holds the keyboard; Send takes it only
// while no other button does, and does nothing before there is a text.
TEST(QuayletProgram, ReturnPressesTheFocusedButtonAndSendsOnlyFromSend)
{
    ReadPrograms read;
    ASSERT_TRUE(read.ready());
    ScreenReader& reader = read.reader;
    StandInNimbrel nimbrel(read.program.busAddress());
    ASSERT_TRUE(nimbrel.ready());
    // Waits rather than looks once, since focus moves some time after the key that moves it.
    const auto focusedOn = [&](QProcess& process, const QString& name) {
        return reader.waitUntil(process.processId(), [&](const Nodes& nodes) { return ScreenReader::focusedName(nodes) == name; });
    };

    QProcess& cancelled = read.quaylet({QStringLiteral("https://example.org/")});
    ASSERT_TRUE(shows(reader, cancelled, QStringLiteral("https://example.org/")));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    // Send holds the focus at first, so without the Tab to Cancel the Return below would send and
    // end with 0 instead of 1.
    ASSERT_TRUE(focusedOn(cancelled, QStringLiteral("Send")));
    ASSERT_TRUE(testing::tabTo(reader, cancelled.processId(), [](const QString& name) { return name == u"Cancel"; }));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    EXPECT_EQ(endOf(cancelled), 1);
    EXPECT_TRUE(nimbrel.calls().empty());

    // Standard input still open: the text is not known yet.
    QProcess& waiting = read.quaylet({});
    // The ellipsis stands on the sheet until the input has ended.
    ASSERT_TRUE(shows(reader, waiting, QStringLiteral("…")));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    // A Tab after it proves the Return was taken: the sheet still runs.
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Tab")}));
    ASSERT_TRUE(focusedOn(waiting, QStringLiteral("Cancel")));
    EXPECT_EQ(waiting.state(), QProcess::Running);
    waiting.write("late words");
    waiting.closeWriteChannel();
    ASSERT_TRUE(shows(reader, waiting, QStringLiteral("late words")));
    // Tab had left the focus on Cancel; the arrival of the text brings it back to Send.
    ASSERT_TRUE(focusedOn(waiting, QStringLiteral("Send")));
    // Goes to Cancel and back, so that Return presses a Send the user has reached by Tab and not
    // just the one focused by the sheet itself.
    ASSERT_TRUE(testing::tabTo(reader, waiting.processId(), [](const QString& name) { return name == u"Cancel"; }));
    ASSERT_TRUE(testing::tabTo(reader, waiting.processId(), [](const QString& name) { return name == u"Send"; }));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    EXPECT_EQ(endOf(waiting), 0) << waiting.readAllStandardError().constData();
    ASSERT_EQ(nimbrel.calls().size(), 1u);
    EXPECT_EQ(nimbrel.calls()[0].text, u"late words");
}

// Closed as a person closes it, by the window manager's key.
TEST(QuayletProgram, ClosingTheWindowEndsWith1WithoutACall)
{
    // Alt+F4 means something only where a window manager listens for it, so this test gets a
    // display with one.
    testing::HeadlessDisplay managed;
    ASSERT_TRUE(managed.startWindowManager());
    // Running once it names itself on the root window; a window mapped before is never activated.
    ASSERT_TRUE(testing::pollUntil([&] {
        // Each poll runs xprop afresh. Until the window manager has set the property the output
        // holds no "window id", and the poll tries again for up to 20 seconds.
        QProcess root;
        root.start(QStringLiteral("xprop"), {QStringLiteral("-display"), managed.name(), QStringLiteral("-root"),
                                             QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        return root.waitForFinished(10000) && root.readAllStandardOutput().contains("window id");
    }, 20s));
    // For quaylet and xdotool, started from here; put back however the test ends.
    const std::shared_ptr<void> restore(nullptr, [display = qgetenv("DISPLAY")](void*) { qputenv("DISPLAY", display); });
    // Set after the guard above has captured the old value, and before any program starts, since
    // children inherit the environment of that moment. A shared_ptr runs its deleter even for a
    // null pointer, so a failed ASSERT that leaves the test early restores DISPLAY too.
    qputenv("DISPLAY", managed.name().toLatin1());
    ReadPrograms read;
    ASSERT_TRUE(read.ready());
    StandInNimbrel nimbrel(read.program.busAddress());
    ASSERT_TRUE(nimbrel.ready());
    QProcess& quaylet = read.quaylet({QStringLiteral("https://example.org/")});
    EXPECT_TRUE(shows(read.reader, quaylet, QStringLiteral("https://example.org/")));
    EXPECT_TRUE(testing::activateWindowTitled(QStringLiteral("Send to Phone")));
    EXPECT_TRUE(testing::pressKeys({QStringLiteral("alt+F4")}));
    EXPECT_EQ(endOf(quaylet), 1);
    EXPECT_TRUE(nimbrel.calls().empty());
}

// The real Nimbrel on its demo phone: a link given to quaylet goes through
// the program's hub to the phone, which says what kind it took.
TEST(QuayletProgram, ALinkReachesTheDemoPhoneThroughTheRealProgram)
{
    ReadPrograms read;
    ASSERT_TRUE(read.ready());
    ProgramFixture& program = read.program;
    ScreenReader& reader = read.reader;
    // The process id, by which the reader tells Nimbrel's window from quaylet's further down.
    const std::optional<qint64> nimbrel = program.startDemo();
    ASSERT_TRUE(nimbrel);

    // Paired as a person pairs it: the first phone found, then Pair.
    ASSERT_TRUE(reader.waitUntil(*nimbrel, [](const Nodes& nodes) { return ScreenReader::shows(nodes, QStringLiteral("Pixel 8")); }))
        << qPrintable(program.firstErrors());
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Nimbrel")));
    ASSERT_TRUE(testing::tabTo(reader, *nimbrel, [](const QString& name) { return name == u"Found devices"; }));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Down")}));
    // The list gets a description once Down has chosen a row; Return waits for that, so that it
    // has a phone to act on.
    ASSERT_TRUE(reader.waitUntil(*nimbrel, [](const Nodes& nodes) {
        const auto list = ScreenReader::named(nodes, QStringLiteral("Found devices"));
        return list && !list->description.isEmpty();
    }));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    // The first Return opens the phone and puts the focus on Pair; the second one presses it.
    ASSERT_TRUE(reader.waitUntil(*nimbrel, [](const Nodes& nodes) {
        return ScreenReader::focusedName(nodes) == u"Pair";
    })) << qPrintable(ScreenReader::focusedName(reader.last()));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    ASSERT_TRUE(reader.waitUntil(*nimbrel, [](const Nodes& nodes) {
        return std::any_of(nodes.begin(), nodes.end(), [](const ScreenReader::Node& node) { return node.name.startsWith(u"Paired with"); });
    }));

    // 47 characters long. Cut at the ampersand it would be 31 and at the hash 43, so the length
    // the phone reports below shows that the query and the fragment both arrived.
    const QString link = QStringLiteral("https://example.org/quay?walk=1&route=north#map");
    QProcess& quaylet = read.quaylet({link});
    ASSERT_TRUE(shows(reader, quaylet, link));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    EXPECT_EQ(endOf(quaylet), 0) << quaylet.readAllStandardError().constData();
    const QString took = QStringLiteral("demo phone takes a link of %1 characters").arg(link.size());
    // Quaylet may have ended before the phone's line is written, so the line is waited for.
    EXPECT_TRUE(testing::spinUntil([&] { return program.firstErrors().contains(took); }, testing::patience))
        << qPrintable(program.firstErrors());
}

// No Nimbrel runs: the bus starts it for quaylet's call. Unpaired, it waits
// for a phone and then says why it cannot send, which the sheet keeps.
TEST(QuayletProgram, TheBusStartsNimbrelForTheSendAndItsRefusalStaysOnTheSheet)
{
    ReadPrograms read;
    ASSERT_TRUE(read.ready());
    ProgramFixture& program = read.program;
    ScreenReader& reader = read.reader;
    // Set before anything can start Nimbrel: the one the bus starts gets no arguments from this
    // test and has to find the preference in place.
    program.setTransportPreference(QStringLiteral("demo"));
    ASSERT_TRUE(program.makeActivatable());

    QProcess& quaylet = read.quaylet({QStringLiteral("https://example.org/")});
    ASSERT_TRUE(shows(reader, quaylet, QStringLiteral("https://example.org/")));
    ASSERT_TRUE(testing::focusWindowTitled(QStringLiteral("Send to Phone")));
    ASSERT_TRUE(testing::pressKeys({QStringLiteral("Return")}));
    EXPECT_TRUE(program.ownerPid()) << "started by the bus";
    // Has a limit of its own, because the time covers Nimbrel's start and its wait for a phone
    // before it refuses.
    EXPECT_TRUE(reader.waitUntil(quaylet.processId(), [](const Nodes& nodes) {
        return ScreenReader::shows(nodes, QStringLiteral("No phone is paired with Nimbrel.  Open Nimbrel to pair your phone."));
    }, 60s));
    // A refusal does not end quaylet, so the reason stays readable and there is no exit status
    // yet.
    EXPECT_EQ(quaylet.state(), QProcess::Running);
}

} // namespace
} // namespace nimbrel
