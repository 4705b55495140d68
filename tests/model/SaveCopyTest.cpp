#include "model/SaveCopy.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <dlfcn.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {
// What this thread synced to the disk while a test listens, by path.
thread_local QStringList* synced = nullptr;
} // namespace

extern "C" int fsync(int fd)
{
    if (synced)
        synced->append(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    static const auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QUrl at(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

class SaveCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.file(u"out"_s)));
        write(source, "new content");
        write(destination, "old content");
    }

    QStringList outFolder() const { return QDir(folder.file(u"out"_s)).entryList(QDir::Files | QDir::Hidden); }

    nimbrel::testing::TempFolder folder;
    QString source = folder.file(u"source.txt"_s);
    QString destination = folder.file(u"out/copy.txt"_s);
};

} // namespace

TEST_F(SaveCopy, OntoItselfChangesNothing)
{
    ASSERT_TRUE(QFile::link(source, folder.file(u"link"_s)));
    ASSERT_EQ(::link(QFile::encodeName(source).constData(), QFile::encodeName(folder.file(u"hard"_s)).constData()), 0);
    EXPECT_TRUE(isSameFile(at(source), at(folder.file(u"out/../source.txt"_s))));
    EXPECT_TRUE(isSameFile(at(source), at(folder.file(u"link"_s))));
    EXPECT_TRUE(isSameFile(at(source), at(folder.file(u"hard"_s))));
    EXPECT_FALSE(isSameFile(at(source), at(destination)));
    EXPECT_FALSE(isSameFile(at(source), at(folder.file(u"missing"_s))));

    EXPECT_EQ(saveCopy(at(source), at(folder.file(u"link"_s))), std::nullopt);
    EXPECT_EQ(saveCopy(at(source), at(source)), std::nullopt);
    EXPECT_EQ(read(source), "new content");
    EXPECT_EQ(QFileInfo(folder.file(u"link"_s)).symLinkTarget(), source);
}

TEST_F(SaveCopy, CopiesOntoAMissingOrAnExistingFile)
{
    EXPECT_EQ(saveCopy(at(source), at(folder.file(u"out/fresh.txt"_s))), std::nullopt);
    EXPECT_EQ(read(folder.file(u"out/fresh.txt"_s)), "new content");

    EXPECT_EQ(saveCopy(at(source), at(destination)), std::nullopt);
    EXPECT_EQ(read(destination), "new content");
    EXPECT_EQ(read(source), "new content");
    // Nothing temporary is left beside the copies.
    EXPECT_EQ(outFolder(), (QStringList {u"copy.txt"_s, u"fresh.txt"_s}));
}

// A copy that replaces a file is on the disk before the rename, and the
// rename once it returns; a copy to a new name is written as cp writes it.
TEST_F(SaveCopy, SyncsOnlyWhatReplacesAFile)
{
    QStringList seen;
    synced = &seen;
    const auto stopListening = qScopeGuard([] { synced = nullptr; });

    EXPECT_EQ(saveCopy(at(source), at(folder.file(u"out/fresh.txt"_s))), std::nullopt);
    EXPECT_EQ(seen, QStringList {}) << "a new file waited for the disk";

    EXPECT_EQ(saveCopy(at(source), at(destination)), std::nullopt);
    const QString out = QFileInfo(folder.file(u"out"_s)).canonicalFilePath();
    ASSERT_EQ(seen.size(), 2) << qPrintable(seen.join(u", "));
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(out) + u"/copy\\.txt\\..*\\.part"_s))
                    .match(seen[0])
                    .hasMatch())
        << "the copy was not synced before it replaced the file: " << qPrintable(seen[0]);
    EXPECT_EQ(seen[1], out);
    EXPECT_EQ(read(destination), "new content");
}

// The copy is made beside the destination; a shared temporary folder that is
// missing, full or on another file system plays no part.
TEST_F(SaveCopy, NeedsNoSharedTemporaryFolder)
{
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.file(u"no-such-folder"_s)));
    const auto result = saveCopy(at(source), at(destination));
    qputenv("TMPDIR", saved);

    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(read(destination), "new content");
}

// A copy that cannot be written whole where it goes, as when that disk is
// full while the temporary folder has room, keeps the old file and leaves
// nothing behind: the old file is replaced only by a complete copy.
TEST_F(SaveCopy, AFailedCopyKeepsTheOldFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the destination a small disk of its own";
    // A mount namespace of this thread's own, where the destination's folder is a disk of 32 KiB.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    const QByteArray out = QFile::encodeName(folder.file(u"out"_s));
    ASSERT_EQ(::mount("tmpfs", out.constData(), "tmpfs", 0, "size=32k"), 0);
    const auto unmount = qScopeGuard([&] { ::umount(out.constData()); });
    write(destination, "old content");
    write(source, QByteArray(64 * 1024, 'x'));
    const auto result = saveCopy(at(source), at(destination));

    ASSERT_TRUE(result);
    EXPECT_FALSE(result->text.isEmpty());
    EXPECT_EQ(read(destination), "old content");
    EXPECT_EQ(outFolder(), QStringList {u"copy.txt"_s});

    // A source that cannot be read leaves the destination alone as well.
    EXPECT_TRUE(saveCopy(at(folder.file(u"missing"_s)), at(destination)));
    EXPECT_TRUE(saveCopy(at(folder.path()), at(destination)));
    EXPECT_EQ(read(destination), "old content");
    EXPECT_EQ(outFolder(), QStringList {u"copy.txt"_s});
}
