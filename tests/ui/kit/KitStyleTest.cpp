// Menus and tooltips are the kit's in both schemes, not the stock ones, once
// the program's accent tint has the palette at the theme's.
#include "ui/kit/AppAccentTint.h"
#include "ui/kit/KitStyle.h"
#include "ui/kit/PlainText.h"
#include "ui/kit/SelectableText.h"
#include "ui/kit/TextEditor.h"
#include "ui/kit/TextField.h"
#include "ui/kit/TextStyle.h"
#include "support/ActiveWindow.h"
#include "support/Pixels.h"
#include "support/ThemeFixture.h"
#include "support/Waiting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using namespace nimbrel;
using namespace std::chrono_literals;
using nimbrel::testing::colourDistance;

namespace {
// Gives one file for each name and scheme, such as kit-menu-dark.png, so the light and dark rounds
// of a test do not overwrite each other. The result of mkpath is not looked at; a folder that
// could not be made shows up when the test asserts that its picture was saved.
QString screenshotPath(const QString& name, bool dark)
{
    // The macro is joined to the text at compile time, so the build has to define it as a string
    // literal.
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/screenshots");
    QDir().mkpath(folder);
    return folder + u'/' + name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
}

QColor opaque(QColor colour, const QColor& under)
{
    const float a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + under.redF() * (1 - a), colour.greenF() * a + under.greenF() * (1 - a),
                            colour.blueF() * a + under.blueF() * (1 - a));
}
} // namespace

TEST(KitStyle, TheProgramsStyleIsTheKitsOverTheDesktopsOwn)
{
    // Nothing here installs the style; it has to be in place from the start of the test program.
    ASSERT_TRUE(qobject_cast<KitStyle*>(QApplication::style()));
    // Qt keeps fonts by widget class name. QTipLabel is private to Qt, so it can be reached only
    // by that name.
    EXPECT_EQ(QApplication::font("QMenu").family(), interfaceFamily());
    EXPECT_EQ(QApplication::font("QTipLabel").family(), interfaceFamily());
}

TEST(KitStyle, AShownMenuIsDrawnFromTheThemeWithTheHoveredRowLit)
{
    // The fixture, the tint and the menu are made anew for each scheme, so nothing of the light
    // round is left in the dark one.
    for (bool dark : {false, true}) {
        nimbrel::testing::ThemeFixture fixture(dark);
        // A fixed accent, so the check of the lit row does not depend on the accent the settings
        // start with.
        fixture.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
        fixture.settings.setText(appearance_keys::customHex(), QStringLiteral("#FF9500"));
        // Needs a name: a temporary would be destroyed at the end of this statement, before the
        // menu is drawn.
        const AppAccentTint tint(fixture.theme);
        QCoreApplication::processEvents();

        QMenu menu;
        // A menu reads a single ampersand as the mark of a mnemonic and would not show it, so it
        // has to be escaped.
        menu.addAction(withLiteralAmpersands(QStringLiteral("Tom & Jerry")));
        QAction* lit = menu.addAction(QStringLiteral("Make Text Bigger"));
        // The shortcut, the separator and the tick are there for the saved picture; no assertion
        // looks at them.
        lit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
        menu.addSeparator();
        QAction* ticked = menu.addAction(QStringLiteral("Robot"));
        ticked->setCheckable(true);
        ticked->setChecked(true);
        menu.popup(QPoint(40, 40));
        // popup() returns at once and does not wait for the menu to close, so the test waits until
        // it is up.
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return menu.isVisible(); }, nimbrel::testing::patience));
        EXPECT_EQ(menu.font().family(), interfaceFamily());
        // Does what the mouse would do by hovering, without depending on where the pointer is.
        menu.setActiveAction(lit);
        // Action geometry is in widget coordinates and pixelColor takes image pixels; the two
        // agree at a device pixel ratio of 1.
        const QImage picture = menu.grab().toImage();
        ASSERT_TRUE(picture.save(screenshotPath(QStringLiteral("kit-menu"), dark)));

        const QRect plain = menu.actionGeometry(menu.actions()[0]);
        const QRect hovered = menu.actionGeometry(lit);
        const QColor surface = KitStyle::menuSurface(dark);
        // Far right on an unlit row: the kit's surface, not the stock grey.
        const QColor background = picture.pixelColor(plain.right() - 3, plain.center().y());
        EXPECT_LT(colourDistance(background, surface), 5) << (dark ? "dark" : "light");
        // The factory hands the style to its caller, so the pointer deletes it at the end of each
        // round.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QColor stock = fusion->standardPalette().color(QPalette::Window);
        // Without this the check above would also pass if the kit's surface were nearly the stock
        // one.
        EXPECT_GT(colourDistance(background, stock), 8);
        EXPECT_EQ(background.lightness() < 128, dark);
        // The hovered row is the accent, inset from the sides.
        EXPECT_LT(colourDistance(picture.pixelColor(hovered.left() + 8, hovered.center().y()), fixture.theme.accent()),
                  5);
        // Accent at 8 pixels from the side but still surface at 2, so the lit shape begins
        // somewhere between them.
        EXPECT_LT(colourDistance(picture.pixelColor(hovered.left() + 2, hovered.center().y()), surface), 5);
        // The edge, one pixel all round.
        EXPECT_LT(colourDistance(picture.pixelColor(0, picture.height() / 2),
                                 opaque(KitStyle::menuEdge(dark), surface)),
                  8);
        // Text on the plain row is the kit's primary colour: some pixel of it is near.
        const QColor ink = ConsolePalette {dark}.primaryText();
        // Where the letters fall depends on the font, so the middle line of the row is searched
        // until one pixel fits. Smoothed strokes are mixed with the background, hence a tolerance
        // of 40 where flat areas get 5.
        bool inked = false;
        for (int x = plain.left(); x < plain.right() && !inked; ++x)
            inked = colourDistance(picture.pixelColor(x, plain.center().y()), ink) < 40;
        EXPECT_TRUE(inked);
        menu.close();
    }
}

TEST(KitStyle, TooltipsAreTheKitsSurfaceTextAndFace)
{
    for (bool dark : {false, true}) {
        nimbrel::testing::ThemeFixture fixture(dark);
        const AppAccentTint tint(fixture.theme);
        QCoreApplication::processEvents();
        QWidget anchor;
        anchor.resize(100, 40);
        anchor.show();
        // The tip is placed from the anchor's position on screen, so the anchor has to be up
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor));
        QToolTip::showText(anchor.mapToGlobal(QPoint(10, 10)), plainToolTip(QStringLiteral("Copies a <message>")),
                           &anchor);
        // Qt makes and deletes the tip on its own schedule. The QPointer turns null when that
        // happens, which the wait at the end of the round relies on.
        QPointer<QWidget> tip;
        ASSERT_TRUE(nimbrel::testing::spinUntil(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    // The class is not public, so the tip is recognised by its class name among
                    // the top-level widgets.
                    if (w->inherits("QTipLabel") && w->isVisible())
                        tip = w;
                }
                return tip != nullptr;
            }, nimbrel::testing::patience));
        EXPECT_EQ(tip->font().family(), interfaceFamily());
        EXPECT_EQ(tip->palette().color(QPalette::ToolTipText), ConsolePalette {dark}.primaryText());
        const QImage picture = tip->grab().toImage();
        ASSERT_TRUE(picture.save(screenshotPath(QStringLiteral("kit-tooltip"), dark)));
        // Close to the corner, past the edge and ahead of the text.
        EXPECT_LT(colourDistance(picture.pixelColor(2, 2), KitStyle::menuSurface(dark)), 5);
        QToolTip::hideText();
        // The next round searches for any visible tip, so the old one must be gone or hidden
        // before it starts.
        ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return !tip || !tip->isVisible(); }, nimbrel::testing::patience));
    }
}

// A text control's own right-click menu (Qt's, with Undo, Copy, Paste...) is
// a menu like any other: the kit's surface and lit row, not the field's see-
// through colours, and keys named as here.
TEST(KitStyle, ATextControlsRightClickMenuIsTheKitsMenu)
{
    for (bool dark : {false, true}) {
        nimbrel::testing::ThemeFixture fixture(dark);
        fixture.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
        fixture.settings.setText(appearance_keys::customHex(), QStringLiteral("#0A84FF"));
        const AppAccentTint tint(fixture.theme);
        QCoreApplication::processEvents();
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* field = new TextField(fixture.theme, QStringLiteral("Name"), QString());
        auto* editor = new TextEditor(fixture.theme, QStringLiteral("Message"), QString());
        auto* label = new SelectableText(fixture.theme, QStringLiteral("+44 20 7946 0018"), style::body,
                                         ColourRole::primary);
        // The list needs one element type, and the three controls are of different classes, hence
        // the casts.
        for (QWidget* control : {static_cast<QWidget*>(field), static_cast<QWidget*>(editor), static_cast<QWidget*>(label)})
            column->addWidget(control);
        field->setText(QStringLiteral("Ada"));
        editor->setPlainText(QStringLiteral("Dinner"));
        ASSERT_TRUE(nimbrel::testing::showActive(window));

        // A text editor that scrolls gets its mouse and context menu events at the viewport, so
        // the viewport stands for it here.
        for (QWidget* control : {static_cast<QWidget*>(field), static_cast<QWidget*>(editor->viewport()),
                                 static_cast<QWidget*>(label)}) {
            // The event carries the same point twice, in the control's coordinates and on the
            // screen.
            QContextMenuEvent ask(QContextMenuEvent::Mouse, QPoint(4, 4), control->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(control, &ask);
            QPointer<QMenu> menu;
            ASSERT_TRUE(nimbrel::testing::spinUntil([&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* shown = qobject_cast<QMenu*>(w); shown != nullptr && shown->isVisible())
                        menu = shown;
                }
                return menu != nullptr;
            }, nimbrel::testing::patience));
            QStringList keys;
            for (const QAction* action : menu->actions()) {
                // Qt puts the key after a tab in the text, as in a label, a tab and then Ctrl+C;
                // section 1 is what follows the tab. An action without a key adds an empty string,
                // which does no harm to the search.
                if (!action->isSeparator())
                    keys.append(action->text().section(u'\t', 1));
            }
            EXPECT_TRUE(keys.contains(QStringLiteral("Ctrl+C"))) << qPrintable(keys.join(u' '));
            const auto enabled = std::find_if(menu->actions().cbegin(), menu->actions().cend(),
                                              [](const QAction* a) { return a->isEnabled() && !a->isSeparator(); });
            ASSERT_NE(enabled, menu->actions().cend());
            QAction* lit = *enabled;
            menu->setActiveAction(lit);
            const QImage picture = menu->grab().toImage();
            // One picture for each scheme: the three menus would share a file name and overwrite
            // each other.
            if (control == field) {
                ASSERT_TRUE(picture.save(screenshotPath(QStringLiteral("kit-field-menu"), dark)));
            }
            // The last row serves as the unlit one, so the lit action has to be one that comes
            // before it.
            const QRect row = menu->actionGeometry(menu->actions().last());
            const QRect hovered = menu->actionGeometry(lit);
            EXPECT_LT(colourDistance(picture.pixelColor(row.right() - 3, row.center().y()), KitStyle::menuSurface(dark)), 5)
                << (dark ? "dark" : "light");
            EXPECT_LT(colourDistance(picture.pixelColor(hovered.left() + 8, hovered.center().y()), fixture.theme.accent()), 5)
                << (dark ? "dark" : "light");
            if (control == label) {
                // QLabel has no menu of its own for plain text: the kit's works.
                menu->actions().constLast()->trigger();
                // The last action of the label's menu selects its whole text.
                EXPECT_EQ(label->selectedText(), label->text());
            }
            menu->close();
            // The next control's search takes any visible menu, so this one has to be gone first.
            // It may have been deleted or only hidden; both will do.
            ASSERT_TRUE(nimbrel::testing::spinUntil([&] { return menu.isNull() || !menu->isVisible(); }, nimbrel::testing::patience));
        }
    }
}
