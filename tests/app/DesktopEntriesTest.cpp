#include <QFile>
#include <gtest/gtest.h>

namespace {


TEST(DesktopEntries, TheProgramHandlesTextAndCallLinksButNeverItsOwnShareScheme)
{
    QFile file(QStringLiteral(NIMBREL_DESKTOP_ENTRIES "/com.tolvane.Nimbrel.desktop"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QString handlers;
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
    EXPECT_TRUE(text.contains("\nName=Send to Phone\n"));
    EXPECT_TRUE(text.contains("/nimbrel --send-to-phone %F\n"));
}

} // namespace
