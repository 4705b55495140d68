/*
 * Pins the path rules for browsing a remote file system. Paths are brought to one absolute form,
 * then compared with the shared roots folder by folder, and a child path is built from a single
 * checked name.
 */
#include "protocol/SFTPPath.h"

#include <gtest/gtest.h>

namespace path = nimbrel::SFTPPath;

TEST(SFTPPath, NormalizesAbsolutePathsOnly)
{
    struct Case { const char* given; std::optional<QString> normal; };
    // Repeated slashes, "." and ".." are resolved, and ".." at the top stays at the top, so
    // "/../../x" gives "/x". Relative or empty paths and control characters, 0x7f included, are
    // refused, not repaired.
    for (const Case& c : {Case {"/", QStringLiteral("/")}, Case {"//a//b/", QStringLiteral("/a/b")},
                          Case {"/a/./b/../c", QStringLiteral("/a/c")}, Case {"/../../x", QStringLiteral("/x")},
                          Case {"/a/..", QStringLiteral("/")}, Case {"a/b", std::nullopt}, Case {"", std::nullopt},
                          Case {"/a\tb", std::nullopt}, Case {"/a\x7f", std::nullopt}})
        EXPECT_EQ(path::normalized(QString::fromUtf8(c.given)), c.normal) << c.given;
    EXPECT_FALSE(path::containsControlCharacters(QString()));
}

TEST(SFTPPath, StaysInsideTheSharedRoots)
{
    // The trailing slash on the first root must make no difference, and the relative root must
    // match nothing.
    const QStringList roots {QStringLiteral("/storage/emulated/0/"), QStringLiteral("relative")};
    EXPECT_TRUE(path::isInsideRoots(QStringLiteral("/storage/emulated/0"), roots));
    EXPECT_TRUE(path::isInsideRoots(QStringLiteral("/storage/emulated/0/DCIM/a.jpg"), roots));
    // The path has to be resolved before the comparison: this one means
    // "/storage/emulated/1/a.jpg", although its text starts with the root.
    EXPECT_FALSE(path::isInsideRoots(QStringLiteral("/storage/emulated/0/../1/a.jpg"), roots));
    EXPECT_FALSE(path::isInsideRoots(QStringLiteral("/storage/emulated/01/a.jpg"), roots)); // a text prefix only
    EXPECT_FALSE(path::isInsideRoots(QStringLiteral("relative/x"), roots));
    EXPECT_FALSE(path::isInsideRoots(QStringLiteral("/x"), {}));
    // A root of "/" already ends in its separator. A prefix test that added another would look for
    // "//" and match nothing.
    EXPECT_TRUE(path::isInsideRoots(QStringLiteral("/anything/at/all"), {QStringLiteral("/")}));
}

TEST(SFTPPath, ChildNamesCannotLeaveTheirFolder)
{
    // A slash at the end of the folder is not doubled.
    EXPECT_EQ(path::child(QStringLiteral("/DCIM/"), QStringLiteral("a.jpg")), QStringLiteral("/DCIM/a.jpg"));
    EXPECT_EQ(path::child(QStringLiteral("/"), QStringLiteral("a")), QStringLiteral("/a"));
    for (const char* bad : {"", ".", "..", "a/b", "a\nb"})
        EXPECT_EQ(path::child(QStringLiteral("/DCIM"), QString::fromUtf8(bad)), std::nullopt) << bad;
    // Just the exact names "." and ".." are special; a longer name that begins with dots is an
    // ordinary file.
    EXPECT_EQ(path::child(QStringLiteral("/DCIM"), QStringLiteral("..a")), QStringLiteral("/DCIM/..a"));
}
