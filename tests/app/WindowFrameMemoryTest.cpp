/*
 * Checks how a window's frame is kept in the settings, fitted to the screens present and given to
 * the next window made under the same name. A frame is written when the window goes or when save()
 * is called, as text beside a separate maximised flag, both under keys derived from the name.
 * Constructing a WindowFrameMemory on a new window reads them back, so the tests build a second
 * and third window on the same settings. The last test covers the one-time removal of saved
 * frames.
 */
#include "app/WindowFrameMemory.h"

#include "support/TempFolder.h"
#include "support/Waiting.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(WindowFrameMemory, PutsTheFrameBackOnTheScreenThatHoldsItOrCentredOnTheCurrentOne)
{
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
    struct Case {
        QRect saved;
        QRect placed;
        const char* what;
    };
    // The middle of the saved frame chooses the screen. In the third case it is (3050, 950), on
    // the right screen, which ends at x 3200 and y 1024, so the frame moves back to x 3200 - 700 =
    // 2500 and y 1024 - 500 = 524. The last case has its middle on neither screen and is centred
    // on the left one: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
    const Case cases[] = {
        {{100, 80, 800, 600}, {100, 80, 800, 600}, "on the left screen, as it was"},
        {{2000, 50, 700, 500}, {2000, 50, 700, 500}, "on the right screen, as it was"},
        {{2700, 700, 700, 500}, {2500, 524, 700, 500}, "its middle on the right screen: kept whole on it"},
        {{1950, 0, 1600, 1200}, {1920, 0, 1280, 1024}, "larger than its screen: no larger than it"},
        {{5000, 3000, 800, 600}, {560, 240, 800, 600}, "its screen gone: centred on the current one"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowFrameMemory::placed(c.saved, {left, right}, left), c.placed) << c.what;
}

TEST(WindowFrameMemory, RemembersTheFrameAsTheWindowGoesAndRestoresItAsTheNextOneIsMade)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("Nimbrel.conf")));
    {
        QWidget window;
        new WindowFrameMemory(settings, window, QStringLiteral("main"));
        window.resize(700, 480);
        window.move(40, 30);
        window.show();
        window.hide();
    }
    const std::optional<QString> saved = settings.text(WindowFrameMemory::key(QStringLiteral("main")));
    ASSERT_TRUE(saved);
    // The text begins with x, y, width and height, separated by blanks. Anything after them is
    // left open by this check.
    EXPECT_TRUE(saved->startsWith(u"40 30 700 480 ")) << qPrintable(*saved);

    QWidget next;
    new WindowFrameMemory(settings, next, QStringLiteral("main"));
    // This window is never shown, so the constructor itself must have applied the frame.
    EXPECT_EQ(QRect(next.pos(), next.size()), QRect(40, 30, 700, 480));

    // Garbage stored from outside is no frame: the window keeps its own.
    settings.setText(WindowFrameMemory::key(QStringLiteral("main")), QStringLiteral("a b -5 x"));
    QWidget third;
    // Sized before the memory is attached, since attaching is what would overwrite the size.
    third.resize(300, 200);
    new WindowFrameMemory(settings, third, QStringLiteral("main"));
    EXPECT_EQ(third.size(), QSize(300, 200));
}

TEST(WindowFrameMemory, AMaximisedWindowComesBackMaximisedOverTheFrameItHadBefore)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("Nimbrel.conf")));
    QWidget window;
    auto* memory = new WindowFrameMemory(settings, window, QStringLiteral("main"));
    window.resize(640, 420);
    window.move(60, 50);
    window.show();
    window.setWindowState(Qt::WindowMaximized);
    // Saved while it still shows, as a relaunch does before the next instance starts.
    memory->save();
    EXPECT_EQ(settings.flag(WindowFrameMemory::maximisedKey(QStringLiteral("main"))), true);
    // The stored frame is the one from before maximising, not the size of the screen, so the next
    // window has a normal frame to return to.
    EXPECT_TRUE(settings.text(WindowFrameMemory::key(QStringLiteral("main")))->startsWith(u"60 50 640 420 "));

    QWidget next;
    new WindowFrameMemory(settings, next, QStringLiteral("main"));
    EXPECT_EQ(QRect(next.pos(), next.size()), QRect(60, 50, 640, 420));
    next.show();
    // The maximised state is awaited only after show(); until then the window has just its normal
    // frame.
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return bool(next.windowState() & Qt::WindowMaximized); }, std::chrono::seconds(10)));
    next.hide();

    // Restored to its frame and then gone: the next one comes back as that.
    window.setWindowState(Qt::WindowNoState);
    window.hide();
    // The flag has to be written as false, not merely left alone, or the true saved earlier would
    // maximise the next window.
    EXPECT_EQ(settings.flag(WindowFrameMemory::maximisedKey(QStringLiteral("main"))), false);
    QWidget third;
    new WindowFrameMemory(settings, third, QStringLiteral("main"));
    EXPECT_FALSE(third.windowState() & Qt::WindowMaximized);
}

TEST(WindowFrameMemory, SavedFramesAreResetOncePerUser)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(QStringLiteral("Nimbrel.conf")));
    settings.setText(QStringLiteral("NSWindow Frame main"), QStringLiteral("1 2 3 4"));
    settings.setText(QStringLiteral("NSSplitView Subview Frames main"), QStringLiteral("x"));
    settings.setText(QStringLiteral("transportPreference"), QStringLiteral("demo"));
    resetSavedWindowFramesOnce(settings);
    EXPECT_FALSE(settings.text(QStringLiteral("NSWindow Frame main")));
    EXPECT_FALSE(settings.text(QStringLiteral("NSSplitView Subview Frames main")));
    EXPECT_EQ(settings.text(QStringLiteral("transportPreference")), QStringLiteral("demo"));
    // This flag marks the reset as done. The second call below finds it set and leaves the frame
    // saved since then in place.
    EXPECT_EQ(settings.flag(QStringLiteral("consoleWindowFrameReset_v5")), true);

    settings.setText(QStringLiteral("NSWindow Frame main"), QStringLiteral("1 2 3 4"));
    resetSavedWindowFramesOnce(settings);
    EXPECT_TRUE(settings.text(QStringLiteral("NSWindow Frame main"))) << "the second launch removes nothing";
}

} // namespace
} // namespace nimbrel
