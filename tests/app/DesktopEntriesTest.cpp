/*
 * Checks the installed desktop entries, the metainfo and the icons as files in the folder that
 * NIMBREL_DESKTOP_ENTRIES names at build time; the program itself is not started. Two tests
 * compare text in the entries directly. The third passes the files through validatorSays to
 * outside validators, then loads the icons and looks at their pixels.
 */
#include <QFile>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

namespace {


TEST(DesktopEntries, TheProgramHandlesTextAndCallLinksButNeverItsOwnShareScheme)
{
    QFile file(QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/com.tolvane.Nimbrel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString handlers;
    // An entry with no MimeType line leaves `handlers` empty, which fails the comparison below
    // just as a wrong list does.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("MimeType="))
            handlers = QString::fromUtf8(line.mid(9));
    }
    // Any page could open a share link and send what it likes to the phone.
    EXPECT_EQ(handlers, u"x-scheme-handler/sms;x-scheme-handler/smsto;x-scheme-handler/tel;x-scheme-handler/telprompt;");
}

TEST(DesktopEntries, SendToPhoneHandsFilesToTheProgram)
{
    QFile file(QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/com.tolvane.Nimbrel.SendToPhone.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The line breaks on both sides make this match a whole line, so a longer name would not pass.
    EXPECT_TRUE(text.contains("\nName=Send to Phone\n"));
    // The start of the line is left open, so the program may be installed in any folder; %F is the
    // desktop entry field for a list of files.
    EXPECT_TRUE(text.contains("/nimbrel --send-to-phone %F\n"));
}

// What a validator says of a file: nothing at all when it is clean.
QString validatorSays(const QString& program, const QStringList& arguments)
{
    QProcess validator;
    // Merged, so that readAll below also returns what the validator writes to its error output.
    validator.setProcessChannelMode(QProcess::MergedChannels);
    validator.start(program, arguments);
    if (!validator.waitForFinished(60000))
        return QStringLiteral("did not finish");
    const QString said = QString::fromUtf8(validator.readAll()).trimmed();
    // A failing exit code gives text even when the tool printed nothing, so silence cannot be
    // taken for success.
    return validator.exitCode() == 0 ? said : QStringLiteral("failed: ") + said;
}

TEST(DesktopEntries, TheEntriesAndTheMetainfoValidateCleanAndTheIconIsDrawnAtEverySize)
{
    for (const char* entry : {"com.tolvane.Nimbrel.desktop", "com.tolvane.Nimbrel.SendToPhone.desktop"}) {
        const QString file = QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/") + QLatin1String(entry);
        EXPECT_EQ(validatorSays(QStringLiteral("desktop-file-validate"), {file}), QString()) << entry;
    }
    const QString metainfo = QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/com.tolvane.Nimbrel.metainfo.xml");
    const QString said = validatorSays(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                       QStringLiteral("--pedantic"), metainfo});
    // Unlike the entries above, the metainfo may draw harmless output, so this looks for failure,
    // warnings and errors rather than for silence.
    EXPECT_FALSE(said.startsWith(u"failed")) << qPrintable(said);
    EXPECT_FALSE(said.contains(u"W:") || said.contains(u"E:")) << qPrintable(said);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        // An icon that is missing or unreadable loads as a null image of size 0x0, so the size
        // check catches it.
        const QImage icon(QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/icons/%1.png").arg(size));
        EXPECT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0) << "the corners stay clear";
        EXPECT_EQ(icon.pixelColor(size / 2, size / 2).alpha(), 255);
    }
}

} // namespace
