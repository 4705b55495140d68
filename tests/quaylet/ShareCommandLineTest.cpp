/*
 * Holds the rules by which quaylet's arguments become a request, a call for help or version, or a
 * refusal. The parser is told whether standard input is a terminal, so both answers can be tried
 * here without one. Its result is a variant, and each test checks which alternative it holds
 * before reading it.
 */
#include "quaylet/ShareCommandLine.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

using share_command_line::parse;

TEST(ShareCommandLine, TheFirstLinkWinsElseTheFirstFileElseStandardInputWhenItIsNoTerminal)
{
    const QString web = QStringLiteral("https://example.org/x");
    // Fields a row does not name keep their defaults and are compared too. In the second row the
    // first link wins over the mailto, yet notes.txt is kept beside it. A colon after "./" makes
    // no link, "--" turns "-dash.txt" into a file, and a lone "-" is a file as well. The last row
    // shows that a link keeps standard input from being read.
    const struct {
        QStringList arguments;
        bool terminal;
        ShareRequest expected;
    } cases[] = {
        {{web}, true, {.link = web}},
        {{QStringLiteral("notes.txt"), web, QStringLiteral("mailto:a@example.org")},
         true, {.link = web, .file = QStringLiteral("notes.txt")}},
        {{QStringLiteral("file:///home/a/notes.txt"), QStringLiteral("/b.txt")},
         true, {.file = QStringLiteral("file:///home/a/notes.txt")}},
        {{QStringLiteral("FILE:///x.txt")}, true, {.file = QStringLiteral("FILE:///x.txt")}},
        {{QStringLiteral("./odd:name.txt")}, true, {.file = QStringLiteral("./odd:name.txt")}},
        {{QStringLiteral("--"), QStringLiteral("-dash.txt")}, true, {.file = QStringLiteral("-dash.txt")}},
        {{QStringLiteral("-")}, false, {.file = QStringLiteral("-")}},
        {{}, false, {.readsInput = true}},
        {{}, true, {}},
        {{web}, false, {.link = web}},
    };
    for (const auto& c : cases) {
        const auto parsed = parse(c.arguments, c.terminal);
        // std::get throws on another alternative, so this has to stop the test first.
        ASSERT_TRUE(std::holds_alternative<ShareRequest>(parsed)) << qPrintable(c.arguments.join(u' '));
        EXPECT_EQ(std::get<ShareRequest>(parsed), c.expected) << qPrintable(c.arguments.join(u' '));
    }
}

TEST(ShareCommandLine, HelpVersionAndUnknownOptionsAreToldApart)
{
    EXPECT_TRUE(std::holds_alternative<share_command_line::Help>(parse({QStringLiteral("--help")}, true)));
    EXPECT_TRUE(std::holds_alternative<share_command_line::Version>(parse({QStringLiteral("--version")}, true)));
    // "--versions" shows that a known option must match whole. The file placed before it shows
    // that options are still recognised after a file.
    for (const QString& option : {QStringLiteral("--text=secret"), QStringLiteral("-x"), QStringLiteral("--versions")}) {
        const auto parsed = parse({QStringLiteral("notes.txt"), option}, true);
        ASSERT_TRUE(std::holds_alternative<share_command_line::UnknownOption>(parsed));
        EXPECT_EQ(std::get<share_command_line::UnknownOption>(parsed).option, option);
    }
}

// A terminal's width: every line of the help fits 80 columns.
TEST(ShareCommandLine, TheHelpFitsATerminalAndARefusalIsOneLineAndAPointer)
{
    // A newline at the end of the help gives an empty last line here, which fits too.
    const QStringList lines = share_command_line::usage().split(u'\n');
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 80) << qPrintable(line);
    EXPECT_TRUE(share_command_line::usage().contains(QStringLiteral("--version")));
    EXPECT_EQ(share_command_line::refusal(QStringLiteral("-x")),
              QStringLiteral("quaylet: unknown option -x\nTry \"quaylet --help\" for more.\n"));
}

} // namespace
} // namespace nimbrel
