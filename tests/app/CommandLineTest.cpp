/*
 * Runs the built program as a child process and checks its exit status and what it prints for
 * command lines that end before the program is up. Each case goes through one helper, which hands
 * back the status and both streams together. Status 0 stands for an answered option, 2 for an
 * unknown option, and 1 for a missing file or display.
 */
#include "ProgramFixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// A crash is reported as -1, a status that no case here expects.
struct Ended {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program to its end; none of these cases gets as far as the bus.
Ended run(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(nimbrel::testing::nimbrelProgram(), arguments);
    // Gives the program an end of input at once, so it can't sit waiting for something to be
    // typed.
    program.closeWriteChannel();
    if (!program.waitForFinished(60000))
        program.kill();
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromLocal8Bit(program.readAllStandardOutput()), QString::fromLocal8Bit(program.readAllStandardError())};
}

TEST(CommandLine, HelpVersionAndUnknownOptionsAnswerWithoutStarting)
{
    struct Case {
        QStringList arguments;
        int status;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, "Usage: nimbrel [OPTION]... [URL|FILE]...\n", ""},
        {{QStringLiteral("-h")}, 0, "Usage: nimbrel [OPTION]... [URL|FILE]...\n", ""},
        {{QStringLiteral("sms:1"), QStringLiteral("--version")}, 0, "Nimbrel " NIMBREL_VERSION "\n", ""},
        {{QStringLiteral("--frobnicate")}, 2, "", "nimbrel: unknown option --frobnicate\n"},
        {{QStringLiteral("-x")}, 2, "", "nimbrel: unknown option -x\n"},
    };
    for (const Case& c : cases) {
        const Ended ran = run(c.arguments);
        EXPECT_EQ(ran.status, c.status) << qPrintable(c.arguments.join(u' '));
        // What is given begins the output; nothing given, nothing printed.
        EXPECT_EQ(ran.out.left(qsizetype(std::strlen(c.out))), QLatin1String(c.out)) << qPrintable(ran.out);
        // An empty expectation passes the prefix comparison whatever was printed, so emptiness is
        // compared by itself: --help expects "" on the error stream, and one stray warning there
        // fails the case.
        EXPECT_EQ(ran.out.isEmpty(), *c.out == 0) << qPrintable(ran.out);
        EXPECT_EQ(ran.err.left(qsizetype(std::strlen(c.err))), QLatin1String(c.err)) << qPrintable(ran.err);
        EXPECT_EQ(ran.err.isEmpty(), *c.err == 0) << qPrintable(ran.err);
    }
}

TEST(CommandLine, AFileThatDoesNotExistIsRefusedNotHandedOn)
{
    const Ended ran = run({QStringLiteral("/nonexistent/holiday.jpg")});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, u"nimbrel: /nonexistent/holiday.jpg: no such file\n");
}

TEST(CommandLine, WithoutADisplayItSaysSoInOneLine)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Names the X11 platform whatever the test's own environment says, because a platform such as
    // offscreen would start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The first round has no DISPLAY at all, the second has one that leads nowhere. The second
    // value stays in the environment for the two runs after the loop.
    for (const QString& display : {QString(), QStringLiteral(":7777")}) {
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display); // no server there
        const Ended ran = run({}, environment);
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.err, u"Nimbrel needs a graphical session: no display was found.\n") << qPrintable(display);
    }
    // An option unknown with a display is unknown without one too; Qt's own are not.
    const Ended unknown = run({QStringLiteral("-x")}, environment);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err, u"nimbrel: unknown option -x\nTry \"nimbrel --help\" for more.\n");
    // Here -x is the value of Qt's own -name, not an option. The run therefore gets past the
    // option check and ends with 1 for the missing display, where -x alone ended with 2.
    const Ended qts = run({QStringLiteral("-name"), QStringLiteral("-x"), QStringLiteral("-style=fusion"), QStringLiteral("-reverse")},
                          environment);
    EXPECT_EQ(qts.status, 1);
    EXPECT_EQ(qts.err, u"Nimbrel needs a graphical session: no display was found.\n");
}

} // namespace
