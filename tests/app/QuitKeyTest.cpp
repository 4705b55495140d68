/*
 * Sends key presses to a shown window with a text field and counts separately the quits that
 * QuitKey's callback and a menu action on the same shortcut receive.
 */
#include "app/QuitKey.h"

#include "support/ActiveWindow.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace nimbrel {
namespace {

TEST(QuitKey, CtrlQQuitsFromAnyWindowOnceAndLeavesOtherKeysAlone)
{
    int quits = 0;
    // The key is given no window and is made before the one below exists, so it has to catch
    // presses in windows shown later.
    QuitKey key([&] { ++quits; });
    QWidget window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    ASSERT_TRUE(nimbrel::testing::showActive(window));
    field->setFocus();

    QTest::keyClick(window.windowHandle(), Qt::Key_Q);
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(field->text(), u"q") << "a plain key still types";
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(quits, 1) << "once, though the key is offered to the window and to the field";

    // A window whose menu holds Quit on Ctrl+Q: the menu's item takes it, the key does not quit twice.
    int menuQuits = 0;
    auto* item = new QAction(&window);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(item, &QAction::triggered, [&] { ++menuQuits; });
    window.addAction(item);
    // Neither counter is reset: quits is still 1 from the earlier press, so 1 afterwards means
    // this press went to the action alone.
    QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(menuQuits, 1);
    EXPECT_EQ(quits, 1);
}

} // namespace
} // namespace nimbrel
