/*
 * Checks a desktop entry as text and with the system's validator, then installs the build into a
 * temporary folder and compares the installed entry with the source. The paths come from macros
 * that the build defines, and the tests start real programs, so desktop-file-validate and a
 * finished build must be available.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// The entry's lines, each "key=value", without its group header.
QStringList entryLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped, so blank lines or a final newline do not affect the comparison.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("[Desktop Entry]"));
    return lines;
}

// exitCode becomes -1 if the program does not start, crashes or runs longer than two minutes, so 0
// means that it really finished.
QString run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    // Error output joins the normal output, so a failure message reaches the test's report.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    *exitCode = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll()).trimmed();
}

TEST(QuayletDesktopEntry, OffersQuayletForPlainTextAloneAndValidatesClean)
{
    const QStringList lines = entryLines(QStringLiteral(QUAYLET_DESKTOP_ENTRY));
    EXPECT_TRUE(lines.contains(u"Name=Send Text to Phone"));
    EXPECT_TRUE(lines.contains(u"NoDisplay=true"));
    EXPECT_TRUE(lines.contains(u"MimeType=text/plain;"));
    // A second MimeType line would offer the program for more than plain text, even with the
    // expected line present.
    EXPECT_EQ(lines.filter(QStringLiteral("MimeType=")).size(), 1);
    // Quoted, so that an installed path with a space is still one program.
    EXPECT_EQ(lines.filter(QStringLiteral("Exec=")), QStringList {QStringLiteral("Exec=\"" QUAYLET_INSTALLED "\" %U")});
    int status = 0;
    // The output must be empty as well, since a validator can print warnings and still exit with
    // 0.
    EXPECT_EQ(run(QStringLiteral("desktop-file-validate"), {QStringLiteral(QUAYLET_DESKTOP_ENTRY)}, &status), QString());
    EXPECT_EQ(status, 0);
}

TEST(QuayletDesktopEntry, IsInstalledWithTheProgram)
{
    testing::TempFolder prefix;
    int status = 0;
    // The temporary prefix keeps the installation out of the real system folders.
    const QString said = run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_FOLDER),
                                                             QStringLiteral("--prefix"), prefix.path()}, &status);
    ASSERT_EQ(status, 0) << qPrintable(said);
    EXPECT_TRUE(QFile::exists(prefix.file(QStringLiteral("bin/quaylet"))));
    // Comparing all lines shows that the entry is installed with its contents unchanged.
    EXPECT_EQ(entryLines(prefix.file(QStringLiteral("share/applications/com.tolvane.Quaylet.desktop"))),
              entryLines(QStringLiteral(QUAYLET_DESKTOP_ENTRY)));
}

} // namespace
} // namespace nimbrel
