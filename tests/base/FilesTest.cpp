/*
 * Checks the file helpers against a real temporary folder: private folders, whole-file writes,
 * renames that refuse to replace, removal that does not follow links, and a stricter check for
 * scratch folders. Each test makes its own TempFolder, so none depends on another. The tests look
 * at modes, contents and links on disk as well as at the returned result. writeAtomically also
 * prepares files for the other tests, where an ASSERT stops the test if it fails.
 */
#include "base/Files.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace files = nimbrel::files;

namespace {
// A file that cannot be opened reads as empty, so compare the result only with text that is not
// empty, or a missing file would pass.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(Files, CreatesNestedPrivateFolders)
{
    nimbrel::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("a/b/c"));
    ASSERT_TRUE(files::ensurePrivateFolder(path));
    // The parents made on the way must be private too, not just the last folder.
    for (const QString& level : {path, folder.file(QStringLiteral("a/b")), folder.file(QStringLiteral("a"))})
        EXPECT_EQ(nimbrel::testing::modeOf(level), 0700) << level.toStdString();
    QFile plain(folder.file(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    // Something of that name exists, but a plain file does not count as the folder.
    EXPECT_FALSE(files::ensurePrivateFolder(plain.fileName()));
}

TEST(Files, WritesWholeFilesPrivately)
{
    nimbrel::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("x.json"));
    ASSERT_TRUE(files::writeAtomically(path, "one"));
    ASSERT_TRUE(files::writeAtomically(path, "two"));
    EXPECT_EQ(contents(path), "two");
    EXPECT_EQ(nimbrel::testing::modeOf(path), 0600);
    // The writer does not create a missing parent folder; it fails.
    EXPECT_FALSE(files::writeAtomically(folder.file(QStringLiteral("missing/x.json")), "three"));
    // Neither the replacement nor the failed write leaves another visible file beside the target.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList {QStringLiteral("x.json")});
}

TEST(Files, RenameNeverReplaces)
{
    nimbrel::testing::TempFolder folder;
    const QString part = folder.file(QStringLiteral("photo.jpg.part"));
    const QString target = folder.file(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(files::writeAtomically(part, "new"));
    ASSERT_TRUE(files::writeAtomically(target, "old"));
    // A refused rename must leave both files as they were: the same part file is renamed
    // successfully below once the target is gone.
    EXPECT_FALSE(files::renameNoReplace(part, target));
    EXPECT_EQ(contents(target), "old");
    QFile::remove(target);
    EXPECT_TRUE(files::renameNoReplace(part, target));
    EXPECT_EQ(contents(target), "new");
    EXPECT_FALSE(QFileInfo::exists(part));
}

TEST(Files, RemovesItemsButNeverWhatLinksPointAt)
{
    nimbrel::testing::TempFolder temp;
    const QString outside = temp.file(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(files::writeAtomically(outside + QStringLiteral("/keep"), "kept"));

    const QString folder = temp.file(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inner")));
    ASSERT_TRUE(files::writeAtomically(folder + QStringLiteral("/inner/file"), "x"));
    // A recursive removal that followed this link would delete the kept file outside the folder.
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/inner/link")));
    const QString linkToOutside = temp.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(outside, linkToOutside));

    EXPECT_TRUE(files::removeItem(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(files::removeItem(linkToOutside));
    // isSymLink looks at the link itself, whereas exists() answers for what it points at.
    EXPECT_FALSE(QFileInfo(linkToOutside).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep")));
    EXPECT_TRUE(files::removeItem(outside + QStringLiteral("/keep")));
    // An item that is not there counts as removed.
    EXPECT_TRUE(files::removeItem(temp.file(QStringLiteral("never-there"))));
}

TEST(Files, ScratchFoldersAreOursOrRefused)
{
    nimbrel::testing::TempFolder temp;
    const QString made = temp.file(QStringLiteral("made"));
    ASSERT_TRUE(files::ensureOwnedPrivateFolder(made));
    EXPECT_EQ(nimbrel::testing::modeOf(made), 0700);
    EXPECT_TRUE(files::ensureOwnedPrivateFolder(made)); // found as it is
    // With true as the second argument the call must have made the folder itself, so one that
    // already exists is refused even though its mode and owner are right.
    EXPECT_FALSE(files::ensureOwnedPrivateFolder(made, true)); // not fresh

    const QString open = temp.file(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                | QFile::ReadOther | QFile::ExeOther));
    // A folder that others can read is refused, not quietly tightened.
    EXPECT_FALSE(files::ensureOwnedPrivateFolder(open));

    const QString link = temp.file(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(made, link));
    // The link points at a folder that passed above, so being a link is the only reason to refuse
    // it.
    EXPECT_FALSE(files::ensureOwnedPrivateFolder(link));

    const QString file = temp.file(QStringLiteral("file"));
    ASSERT_TRUE(files::writeAtomically(file, "x"));
    EXPECT_FALSE(files::ensureOwnedPrivateFolder(file));
    // Unlike ensurePrivateFolder, this one does not create missing parents.
    EXPECT_FALSE(files::ensureOwnedPrivateFolder(temp.file(QStringLiteral("missing/parent"))));

    // Giving a folder to another user takes root, so this part runs only then. The folder is made
    // with the right mode first, which leaves its owner as the only reason for refusal.
    if (::geteuid() == 0) {
        const QString theirs = temp.file(QStringLiteral("theirs"));
        ASSERT_TRUE(files::ensureOwnedPrivateFolder(theirs));
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
        EXPECT_FALSE(files::ensureOwnedPrivateFolder(theirs));
    }
}
