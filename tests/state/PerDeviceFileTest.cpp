#include "state/AppFolders.h"
#include "state/PerDeviceFile.h"

#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;
using nimbrel::testing::modeOf;

TEST(PerDeviceFile, StemKeepsLettersNumbersUnderscoresAndHyphens)
{
    struct Case {
        QString deviceId;
        QString stem;
    } cases[] = {
        {u"0123456789abcdef0123456789abcdef"_s, u"0123456789abcdef0123456789abcdef"_s},
        {QString(80, u'x'), QString(64, u'x')},
        {u"ab:c/d"_s, u"abcd"_s},
        {u"../../etc"_s, u"etc"_s},
        {u"Zo\u00eb_Pixel-\u0663 8."_s, u"Zo\u00eb_Pixel-\u06638"_s}, // Unicode letters and digits stay
        {u"::"_s, u"device"_s},
        {QString(), u"device"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sanitizedFileStem(c.deviceId), c.stem) << c.deviceId.toStdString();
    // Characters, not code units: a decomposed letter counts once and is never split.
    EXPECT_EQ(sanitizedFileStem(QString(70, u'x').prepend(u"e\u0301"_s)), QString(63, u'x').prepend(u"e\u0301"_s));
}

TEST(PerDeviceFile, FoldersArePrivateAndMadeOnlyWhenMissing)
{
    nimbrel::testing::TempFolder temp;
    const QString data = temp.file(u"data/Nimbrel"_s);
    const auto folder = ensureAppFolder(data, u"Contacts"_s);
    ASSERT_EQ(folder, data + u"/Contacts"_s);
    EXPECT_EQ(modeOf(data), 0700);
    EXPECT_EQ(modeOf(*folder), 0700);

    perDeviceFile::write(folder, u"phone"_s, "[]");
    EXPECT_EQ(modeOf(*folder + u"/phone.json"_s), 0600);
    EXPECT_EQ(perDeviceFile::read(folder, u"phone"_s), QByteArray("[]"));
    perDeviceFile::remove(folder, u"phone"_s);
    EXPECT_FALSE(perDeviceFile::read(folder, u"phone"_s));
    perDeviceFile::remove(folder, u"phone"_s); // already gone: nothing to report

    // No folder: nothing is written or found.
    perDeviceFile::write(std::nullopt, u"phone"_s, "[]");
    EXPECT_FALSE(perDeviceFile::read(std::nullopt, u"phone"_s));
}

TEST(PerDeviceFile, AFileWhereTheFolderBelongsIsAnsweredAndWritesFailQuietly)
{
    nimbrel::testing::TempFolder temp;
    QFile blocker(temp.file(u"KnownSenders"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();

    const auto folder = ensureAppFolder(temp.path(), u"KnownSenders"_s);
    EXPECT_EQ(folder, temp.file(u"KnownSenders"_s));
    perDeviceFile::write(folder, u"phone"_s, "{}");
    EXPECT_FALSE(perDeviceFile::read(folder, u"phone"_s));
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), QByteArray("not a folder"));
}
