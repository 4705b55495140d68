/*
 * Checks Settings against a real file: typed values that survive into a new instance, values that
 * cannot be read as the type asked for, damaged entries, and change signals. The damage tests
 * write the raw bytes first and then open Settings on them, expecting the bad entries to be gone
 * from keys() while their neighbours stay. Each test, and each damaged case, has its own
 * TempFolder, so nothing carries over.
 */
#include "base/Settings.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>

using nimbrel::Settings;

TEST(Settings, KeepsValuesOfEveryTypeAcrossInstancesInAPrivateFile)
{
    nimbrel::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("config/Nimbrel/Nimbrel.conf"));
    {
        Settings settings(path);
        settings.setText(QStringLiteral("kdeconnect.pairedDevice.name"), QStringLiteral("Pixel / 8"));
        // The explicit length keeps the leading NUL; taken as a C string these bytes would be
        // empty.
        settings.setBytes(QStringLiteral("kdeconnect.pinnedCert.abc"), QByteArray("\x00\x01\xff", 3));
        settings.setFlag(QStringLiteral("desktopBannersEnabled"), false);
        settings.setInteger(QStringLiteral("messageTextScale"), -3);
        settings.setNumber(QStringLiteral("appearance.gradientIntensity"), 0.35);
    }
    // The first instance ended with the block above, so what is read from here on comes from the
    // file.
    Settings settings(path);
    EXPECT_EQ(settings.text(QStringLiteral("kdeconnect.pairedDevice.name")), QStringLiteral("Pixel / 8"));
    EXPECT_EQ(settings.bytes(QStringLiteral("kdeconnect.pinnedCert.abc")), QByteArray("\x00\x01\xff", 3));
    // A stored false must come back as false and not as absent.
    EXPECT_EQ(settings.flag(QStringLiteral("desktopBannersEnabled")), false);
    EXPECT_EQ(settings.integer(QStringLiteral("messageTextScale")), -3);
    EXPECT_EQ(settings.number(QStringLiteral("appearance.gradientIntensity")), 0.35);
    EXPECT_EQ(nimbrel::testing::modeOf(path), 0600);
    EXPECT_EQ(nimbrel::testing::modeOf(QFileInfo(path).path()), 0700);
}

TEST(Settings, AbsentOrUnreadableValuesReadAsAbsent)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("a.conf")));
    EXPECT_FALSE(settings.text(QStringLiteral("missing")));
    settings.setText(QStringLiteral("n"), QStringLiteral("42 "));
    // The trailing blank is enough to make this no integer; nothing is trimmed.
    EXPECT_FALSE(settings.integer(QStringLiteral("n")));
    EXPECT_FALSE(settings.flag(QStringLiteral("n")));
    EXPECT_FALSE(settings.bytes(QStringLiteral("n")));
    settings.setText(QStringLiteral("n"), QStringLiteral("99999999999999999999"));
    // Twenty nines are beyond 64 bits, whose largest unsigned value is about 1.8e19. The result is
    // absent, not a clamped number.
    EXPECT_FALSE(settings.integer(QStringLiteral("n")));
}

// A damaged file whose values claim serialised types of gigabytes.
TEST(Settings, ADamagedValueIsDroppedBeforeItIsRead)
{
    nimbrel::testing::TempFolder folder;
    const QString path = folder.file(QStringLiteral("Nimbrel.conf"));
    // As the fuzzer found them, and continued on the next line.
    const char damaged[] = "[General]\nkeep=1\nbroken=@Variant(\\0\\0\\0\\\0\tf\\0\\x18)\n"
                           "long = @Variant(\\\nx)\n=@Variant(\\0)\nlist=a,\\\n @Variant(\\0)\nalso=text\n"
                           // A text claiming 4 GiB; a number, as Qt writes a typed value.
                           "huge=@Variant(\\0\\0\\0\\n\\0\\xff\\xff\\xff\\xf0)\n"
                           "typed=@Variant(\\0\\0\\0\\x6@\\x45\\0\\0\\0\\0\\0\\0)\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text holds a real NUL after a backslash, so its length comes from the array and not
        // from strlen; the 1 taken off is the terminator.
        file.write(damaged, sizeof damaged - 1);
    }
    Settings settings(path);
    // The list's element after the break begins with a blank, as Qt reads
    // it: plain text, kept.
    EXPECT_EQ(settings.keys(), (QStringList {QStringLiteral("also"), QStringLiteral("keep"), QStringLiteral("list"),
                                             QStringLiteral("typed")}));
    // The @Variant prefix alone does not condemn a value: a sound typed one is kept and read.
    EXPECT_EQ(settings.number(QStringLiteral("typed")), 42.0);
    EXPECT_EQ(settings.integer(QStringLiteral("keep")), 1);
    EXPECT_EQ(settings.text(QStringLiteral("also")), QStringLiteral("text"));
    EXPECT_FALSE(settings.bytes(QStringLiteral("broken")));
    // The test created the file with default permissions; it is private once Settings has opened
    // it.
    EXPECT_EQ(nimbrel::testing::modeOf(path), 0600);
}

// Qt resolves escapes, quotes and line ends before it sees the prefix: each
// of these reaches its deserialiser as a text claiming 4 GiB.
TEST(Settings, ADamagedValueSpelledOutByEscapesQuotesOrLineEndsIsDroppedToo)
{
    const QByteArray claim = "(\\0\\0\\0\\n\\0\\xff\\xff\\xff\\xf0)";
    // The entry with the NUL needs its length spelled out: "damaged=@Va" is 11 bytes, the
    // backslash and the NUL make 13, and "riant" makes 18. Without it the entry would end at the
    // NUL.
    const struct {
        const char* name;
        QByteArray entry;
    } cases[] = {
        {"an unknown escape inside", "damaged=@Var\\qiant" + claim},
        {"a NUL escaped inside, as the fuzzer found it", QByteArray("damaged=@Va\\\0riant", 18) + claim},
        {"an \\x without digits inside", "damaged=@Var\\xiant" + claim},
        {"the @ as a hex escape", "damaged=\\x40Variant" + claim},
        {"the @ as an octal escape", "damaged=\\100Variant" + claim},
        {"quoted, blanks after", "damaged=\"@Variant" + claim + "\"  "},
        {"continued over a CRLF", "damaged=@Vari\\\r\nant" + claim},
        {"after a bare CR", "other=1\rdamaged=@Variant" + claim},
        {"a date and time", "damaged=@DateTime" + claim},
        {"an element of a list", "damaged=a, \\x40Variant" + claim},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        nimbrel::testing::TempFolder folder;
        const QString path = folder.file(QStringLiteral("Nimbrel.conf"));
        {
            // The block closes the file, so that all its bytes are written out before Settings
            // reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[General]\nkeep=1\n" + c.entry + "\nafter=2\n");
        }
        Settings settings(path);
        QStringList keys = settings.keys();
        // Only the bare CR case has this key, because the CR ends a line there. Taking it out lets
        // one expected list serve all the cases.
        keys.removeAll(QStringLiteral("other"));
        EXPECT_EQ(keys, (QStringList {QStringLiteral("after"), QStringLiteral("keep")}));
        // The entry straight after the damaged one must survive, so dropping has to stop at the
        // end of the damaged entry.
        EXPECT_EQ(settings.integer(QStringLiteral("after")), 2);
    }
}

TEST(Settings, SignalsEachRealChangeOfAKeyOnce)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("a.conf")));
    int accentChanges = 0;
    QObject context;
    settings.watch(QStringLiteral("appearance.accentMode"), &context, [&] { ++accentChanges; });
    QSignalSpy spy(&settings, &Settings::changed);

    settings.setText(QStringLiteral("appearance.accentMode"), QStringLiteral("system"));
    settings.setText(QStringLiteral("appearance.accentMode"), QStringLiteral("system"));
    settings.setText(QStringLiteral("other"), QStringLiteral("x"));
    settings.remove(QStringLiteral("appearance.accentMode"));
    settings.remove(QStringLiteral("appearance.accentMode"));

    // Setting the mode and removing it are the two real changes; repeating either one signals
    // nothing. The spy listens to every key, so the write to the other one brings it to 3.
    EXPECT_EQ(accentChanges, 2);
    EXPECT_EQ(spy.count(), 3);
}
