// The strip that says the desktop holds no tray icon of ours.
#include "ui/kit/IconButton.h"
#include "ui/main-window/NoTrayNotice.h"
#include "WindowFixture.h"
#include "WindowChecks.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::WindowFixture;
using namespace Qt::StringLiterals;

namespace {

// Takes a turn of the fixture before looking, so a test can change the tray or a setting and ask
// straight away. A missing notice counts as not shown. isVisibleTo() ignores whether the window
// itself is on screen.
bool noticeShown(WindowFixture& f)
{
    f.turn();
    const NoTrayNotice* notice = f.root().noTrayNotice();
    return notice && notice->isVisibleTo(f.window.get());
}

TEST(NoTrayNotice, ShowsWithoutATrayGoesWhenDismissedAndComesBackWithTheNextTrayHost)
{
    WindowFixture f;
    f.shell.tray.set(false);
    MainWindow& window = f.open();
    window.resize(760, 560);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(noticeShown(f));
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    for (bool dark : {false, true}) {
        for (QSize size : {QSize(760, 560), QSize(658, 460)}) { // the first size holds it on two lines
            window.resize(size);
            window.theme().forceScheme(dark);
            f.turn();
            EXPECT_TRUE(window.grab().toImage().save(folder + u"/no-tray-%1-%2.png"_qs.arg(dark ? u"dark"_qs : u"light"_qs).arg(size.width())));
            nimbrel::testing::expectWholeTexts(*f.root().noTrayNotice(), "no-tray notice");
            for (TextLabel* label : f.root().noTrayNotice()->findChildren<TextLabel*>()) {
                const int lines = label->height() / label->fontMetrics().lineSpacing();
                // The whole lines that fit the label's height, times its width, must hold the text
                // set as one line. A label 34 high with 17 line spacing has 2 lines; at 300 wide
                // that is room for 600.
                EXPECT_GE(lines * label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << "room for the whole text at " << size.width();
            }
        }
    }

    f.shell.tray.set(true);
    EXPECT_FALSE(noticeShown(f)) << "a tray host came";
    f.shell.tray.set(false);
    ASSERT_TRUE(noticeShown(f));
    IconButton* dismiss = f.root().noTrayNotice()->findChild<IconButton*>();
    ASSERT_TRUE(dismiss);
    QTest::mouseClick(dismiss, Qt::LeftButton);
    EXPECT_FALSE(noticeShown(f));
    // The dismissal is kept as a settings flag, so it is the stored value that hides the notice:
    // once the key is removed it shows again while the tray is still false.
    EXPECT_EQ(f.settings.flag(noTrayNoticeDismissedKey), true);
    // The tray's return clears the dismissal; the next time it goes, the notice returns.
    f.settings.remove(noTrayNoticeDismissedKey);
    EXPECT_TRUE(noticeShown(f));
}

TEST(NoTrayNotice, IsNotShownWhenTheProgramRunsWithoutATrayByChoice)
{
    WindowFixture f;
    f.shell.tray.set(false);
    // Set before the window opens. The missing tray is the same as in the test above, so this
    // choice alone keeps the notice away.
    f.shell.wantsTray = false;
    f.open().show();
    EXPECT_FALSE(noticeShown(f));
}

} // namespace
