/*
 * Checks how a file name sent by a phone becomes one that can be used in a local folder.
 * safeFileName reduces the text to a plain name of at most 200 bytes, and uniqueFileName then adds
 * a number if that name is taken. uniqueFileNameIn does the same against what is in a folder.
 */
#include "protocol/IncomingFileShare.h"
#include "support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

using nimbrel::IncomingFileShare;

TEST(IncomingFileShare, KeepsOnlyAPlainNameWithoutAPathOrALeadingDot)
{
    struct Case { std::optional<QString> given; const char* safe; };
    // Both slashes and backslashes split the path, and the last part that is not empty wins:
    // "photos/" gives "photos". Control characters and colons are dropped, leading dots and outer
    // spaces go, and runs of dots shrink to one: ". .ssh" gives "ssh" and "a..b..txt" gives
    // "a.b.txt". If nothing is left, the name is "received-file".
    const Case cases[] = {
        {std::nullopt, "received-file"},
        {QString(), "received-file"},
        {QStringLiteral("IMG_0001.jpg"), "IMG_0001.jpg"},
        {QStringLiteral("..\\..\\Windows\\evil.exe"), "evil.exe"},
        {QStringLiteral("/etc/passwd"), "passwd"},
        {QStringLiteral("photos/"), "photos"},
        {QStringLiteral("////"), "received-file"},
        {QStringLiteral("\u0001\u0002:"), "received-file"},
        {QStringLiteral(" .. "), "received-file"},
        {QStringLiteral(".bashrc"), "bashrc"},
        {QStringLiteral(". .ssh"), "ssh"},
        {QStringLiteral("a..b..txt"), "a.b.txt"},
        {QStringLiteral("  tab\tname:x.txt \u00a0"), "tabnamex.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncomingFileShare::safeFileName(c.given), QString::fromUtf8(c.safe)) << c.given.value_or(QString()).toStdString();
}

// The limit counts UTF-8 bytes, not characters. The extension is set aside first and the stem gets
// the rest. In the last case ".txt" leaves 196 bytes, which hold 195 letters and a dot, and that
// dot is then dropped.
TEST(IncomingFileShare, CutsLongNamesTo200BytesKeepingTheExtension)
{
    // 246 + 4 bytes are 50 too many, so the stem shrinks to 196.
    const QString cut = IncomingFileShare::safeFileName(QString(246, u'a') + QStringLiteral(".pdf"));
    EXPECT_EQ(cut, QString(196, u'a') + QStringLiteral(".pdf"));

    // Two-byte characters: 98 fit beside ".txt" (196 + 4 bytes), never half of one.
    const QString wide = IncomingFileShare::safeFileName(QString(150, QChar(0x00e9)) + QStringLiteral(".txt"));
    EXPECT_EQ(wide, QString(98, QChar(0x00e9)) + QStringLiteral(".txt"));
    EXPECT_LE(wide.toUtf8().size(), 200);

    // An extension too long to keep: the whole name is cut.
    const QString longExtension = QStringLiteral("a.") + QString(250, u'b');
    EXPECT_EQ(IncomingFileShare::safeFileName(longExtension), longExtension.first(200));
    // Room for the extension but not for the stem's first character: never a hidden ".ext".
    const QString noRoom = QStringLiteral("\u00e9x.") + QString(198, u'b');
    // ".bbb…" takes 199 bytes and leaves 1, but é needs 2. So the whole name is cut instead: é and
    // 198 more characters make 199 characters in 200 bytes.
    EXPECT_EQ(IncomingFileShare::safeFileName(noRoom), noRoom.first(199));
    // A stem cut right after one of its dots: no ".." before the extension.
    EXPECT_EQ(IncomingFileShare::safeFileName(QString(195, u'a') + QStringLiteral(".b.") + QString(10, u'c') + QStringLiteral(".txt")),
              QString(195, u'a') + QStringLiteral(".txt"));
}

TEST(IncomingFileShare, UniqueNamesCountUpPastTakenOnes)
{
    const QStringList taken {QStringLiteral("a.txt"), QStringLiteral("a (1).txt"), QStringLiteral("notes"),
                             QStringLiteral("caf\u00e9.txt")};
    EXPECT_EQ(IncomingFileShare::uniqueFileName(QStringLiteral("b.txt"), taken), QStringLiteral("b.txt"));
    EXPECT_EQ(IncomingFileShare::uniqueFileName(QStringLiteral("a.txt"), taken), QStringLiteral("a (2).txt"));
    EXPECT_EQ(IncomingFileShare::uniqueFileName(QStringLiteral("notes"), taken), QStringLiteral("notes (1)"));
    // Case counts here, so "A.txt" is free beside "a.txt".
    EXPECT_EQ(IncomingFileShare::uniqueFileName(QStringLiteral("A.txt"), taken), QStringLiteral("A.txt"));
    // The é written as e plus an accent matches the composed one in the list, so the name is
    // taken. The result keeps the spelling it was given.
    EXPECT_EQ(IncomingFileShare::uniqueFileName(QStringLiteral("cafe\u0301.txt"), taken), QStringLiteral("cafe\u0301 (1).txt"));
}

TEST(IncomingFileShare, AUniqueNameInAFolderDoesNotExistThere)
{
    nimbrel::testing::TempFolder folder;
    // Opening for writing creates the empty file, and the temporary closes it at the end of the
    // statement.
    QFile(folder.file(QStringLiteral("a.jpg"))).open(QIODevice::WriteOnly);
    // A dangling link is taken too: writing through it would land elsewhere.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone")), folder.file(QStringLiteral("a (1).jpg"))));
    const QString name = IncomingFileShare::uniqueFileNameIn(folder.path(), QStringLiteral("a.jpg"));
    EXPECT_EQ(name, QStringLiteral("a (2).jpg"));
    // A folder that does not exist holds no taken names, so the name comes back unchanged.
    EXPECT_EQ(IncomingFileShare::uniqueFileNameIn(folder.file(QStringLiteral("missing")), QStringLiteral("a.jpg")),
              QStringLiteral("a.jpg"));
}
