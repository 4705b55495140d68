/*
 * Switches an autostart entry on and off with real files in a temporary folder and checks the
 * status against what is on disk. setEnabled writes or removes the desktop file and answers the
 * resulting status, while status reflects the file as it is now, so a change from outside shows at
 * the next call. The quoting of the Exec value is tested apart from any file.
 */
#include "model/LoginItem.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// A file that cannot be opened reads as empty text, so the checks on the entry then fail one by
// one.
QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The "back\slash" argument shows both layers: its one backslash becomes two inside the quotes and
// four in the finished value.
TEST(LoginItem, ExecQuotesEveryArgumentAsTheDesktopEntrySpecificationAsks)
{
    // Inside quotes '"', '`', '$' and '\' take a backslash and '%' is doubled;
    // then the value's own escapes double every backslash.
    EXPECT_EQ(LoginItem::execValue({u"/opt/My Apps/nimbrel"_s, u"--x=$HOME"_s, u"50%"_s, u"a\"b"_s,
                                    u"back\\slash"_s, u"`tick`"_s}),
              uR"("/opt/My Apps/nimbrel" "--x=\\$HOME" "50%%" "a\\"b" "back\\\\slash" "\\`tick\\`")"_s);
    EXPECT_EQ(LoginItem::execValue({u"/usr/bin/nimbrel"_s}), u"\"/usr/bin/nimbrel\""_s);
}

TEST(LoginItem, SwitchesAnAutostartEntryOnAndOff)
{
    nimbrel::testing::TempFolder folder;
    const QString autostart = folder.file(u"config/autostart"_s);
    LoginItem item(autostart, u"com.tolvane.Nimbrel"_s, {u"/opt/nim brel/nimbrel"_s});
    QSignalSpy changed(&item, &LoginItem::changed);
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);

    EXPECT_EQ(item.setEnabled(true), LoginItemStatus::enabled);
    EXPECT_EQ(item.entryPath(), autostart + u"/com.tolvane.Nimbrel.desktop"_s);
    const QString entry = read(item.entryPath());
    EXPECT_TRUE(entry.startsWith(u"[Desktop Entry]\n"_s));
    EXPECT_TRUE(entry.contains(u"\nType=Application\n"_s));
    // The line breaks on both sides pin the whole line, and the quotes keep the path with its
    // space one argument.
    EXPECT_TRUE(entry.contains(u"\nExec=\"/opt/nim brel/nimbrel\"\n"_s));
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);

    EXPECT_EQ(item.setEnabled(false), LoginItemStatus::notRegistered);
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.setEnabled(false), LoginItemStatus::notRegistered);
    // Three calls, three signals: switching off an entry that is already gone still emits one.
    EXPECT_EQ(changed.count(), 3);
}

TEST(LoginItem, AnEntryTheDesktopSwitchedOffIsNotEnabled)
{
    nimbrel::testing::TempFolder folder;
    LoginItem item(folder.path(), u"nimbrel"_s, {u"nimbrel"_s});
    ASSERT_EQ(item.setEnabled(true), LoginItemStatus::enabled);
    // Each pass overwrites the entire entry, so one off mark is tested at a time. The second has
    // spaces around "=", which must be accepted.
    for (const char* off : {"Hidden=true", "X-GNOME-Autostart-enabled = false"}) {
        QFile file(item.entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nExec=nimbrel\n" + QByteArray(off) + "\n");
        // Closing flushes the buffered write; without it the status check could still find an
        // empty file.
        file.close();
        EXPECT_EQ(item.status(), LoginItemStatus::notRegistered) << off;
    }
    // A key of another group does not count.
    QFile file(item.entryPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nExec=nimbrel\n[Desktop Action x]\nHidden=true\n");
    file.close();
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    // Switching on again writes a fresh entry.
    EXPECT_EQ(item.setEnabled(true), LoginItemStatus::enabled);
}

TEST(LoginItem, AFailedSwitchAnswersTheStatusAsItIs)
{
    nimbrel::testing::TempFolder folder;
    QFile blocker(folder.file(u"autostart"_s));
    // A plain file now sits where the autostart folder should be, so the entry cannot be created
    // beneath it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoginItem item(folder.file(u"autostart"_s), u"nimbrel"_s, {u"nimbrel"_s});
    EXPECT_EQ(item.setEnabled(true), LoginItemStatus::notRegistered);
}
