// What waits for a window's first picture runs once that picture is drawn,
// even when opaque children cover the whole window, so that the window itself
// never paints.
#include "ui/kit/FirstPicture.h"

#include "support/Waiting.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(FirstPicture, RunsOnceTheCoveredWindowIsDrawnNotBefore)
{
    QWidget window;
    auto* cover = new QWidget;
    cover->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(cover);
    window.resize(200, 120);
    window.show();
    int runs = 0;
    nimbrel::afterFirstPicture(window, 1h, [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(nimbrel::testing::spinUntil([&] { return runs > 0; }, nimbrel::testing::patience));
}
