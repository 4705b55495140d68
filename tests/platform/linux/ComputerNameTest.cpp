/*
 * Checks how the computer's display name is read from a machine-info text and when the host name
 * is used instead. The parser is tested on strings alone, the fallback on a file in a temporary
 * folder.
 */
#include "platform/linux/ComputerName.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

struct MachineInfo {
    const char* file;
    const char16_t* pretty;
};

// As the hostname service writes the file, and as people edit it.
const MachineInfo machineInfos[] = {
    {"PRETTY_HOSTNAME=\"Ann’s Workstation\"\n", u"Ann’s Workstation"},
    {"CHASSIS=laptop\nPRETTY_HOSTNAME='Studio \"B\"'\nDEPLOYMENT=home\n", u"Studio \"B\""},
    {"PRETTY_HOSTNAME=\"Say \\\"hi\\\" \\\\ \\$HOME\"\n", u"Say \"hi\" \\ $HOME"},
    {"  PRETTY_HOSTNAME = Kitchen\\ PC  \n", u"Kitchen PC"},
    {"#PRETTY_HOSTNAME=Old\nPRETTY_HOSTNAME=First\nPRETTY_HOSTNAME=Second\n", u"Second"},
    {"ICON_NAME=computer-laptop\n", u""},
    {"PRETTY_HOSTNAME=\"Unclosed", u"Unclosed"},
};

} // namespace

TEST(ComputerName, ReadsThePrettyNameTheWayTheShellWould)
{
    // Quotes and backslashes are resolved, a # line is skipped and the last assignment wins. A
    // missing key gives an empty name, while an unclosed quote keeps the text read so far.
    for (const MachineInfo& info : machineInfos)
        EXPECT_EQ(nimbrel::prettyHostnameIn(QString::fromUtf8(info.file)), QString::fromUtf16(info.pretty)) << info.file;
}

TEST(ComputerName, PrefersThePrettyNameAndFallsBackToTheHostName)
{
    nimbrel::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("machine-info"));
    EXPECT_EQ(nimbrel::computerName(path), QSysInfo::machineHostName()); // no file

    // Truncating removes the longer text of an earlier call, and the file closes when the lambda
    // returns, so computerName() reads the finished content.
    const auto write = [&](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write("PRETTY_HOSTNAME=\"Ann’s Workstation\"\n");
    EXPECT_EQ(nimbrel::computerName(path), QStringLiteral("Ann’s Workstation"));
    // A name of blanks only counts as no name.
    write("PRETTY_HOSTNAME=\"  \"\n");
    EXPECT_EQ(nimbrel::computerName(path), QSysInfo::machineHostName());
}
