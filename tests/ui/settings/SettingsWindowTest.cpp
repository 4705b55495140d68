/*
 * Drives the settings window with real clicks and keys and checks its size, fonts, tab choice,
 * focus, scrolling and tile colours. Each test opens a window of its own through the fixture, acts
 * on the sidebar or the page, lets the event loop turn and then reads the state back. The
 * scrolling tests first fill the hub with apps, because they need a notifications page taller than
 * the window.
 */
#include "SettingsFixture.h"

#include "model/NotificationAppPolicy.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/KitPicker.h"
#include "ui/settings/SettingsSidebar.h"
#include "support/WindowHints.h"

#include <gtest/gtest.h>

namespace nimbrel::testing {
namespace {

// Enough apps that the page runs well below the window.
void knowApps(ConnectionService& hub, int count)
{
    // Setting a policy is what makes the hub know an app. Numbers are padded to two digits, so 7
    // gives "App 07" and sorting by name keeps number order up to 99.
    for (int i = 0; i < count; ++i)
        hub.setNotificationPolicy(NotificationAppPolicy::hideContent, QStringLiteral("App %1").arg(i, 2, 10, QChar(u'0')));
}

TEST(SettingsWindow, OpensFixedOnAppearanceWithItsTitle)
{
    SettingsFixture f;
    SettingsWindow& window = f.open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Nimbrel Settings"));
    EXPECT_EQ(window.size(), QSize(775, 460));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(offersMaximise(window)) << "one size has nothing to maximise";
    EXPECT_EQ(window.sidebar()->width(), 214);
    EXPECT_EQ(f.detail().width(), 560);
    EXPECT_EQ(window.selection(), SettingsTab::appearance);
    // The selection and the highlighted row are checked apart, since one could change without the
    // other.
    EXPECT_TRUE(window.sidebar()->row(SettingsTab::appearance)->isSelected());
    EXPECT_FALSE(window.sidebar()->row(SettingsTab::general)->isSelected());
    EXPECT_EQ(f.page().objectName(), QStringLiteral("appearancePage"));
}

TEST(SettingsWindow, HeadersAndTitlesAre13PointsAndNotes11)
{
    SettingsFixture f;
    f.openOn(SettingsTab::general);
    struct Case {
        QString start;
        int points;
        QFont::Weight weight;
    };
    for (const Case& c : {Case {QStringLiteral("Startup"), 13, QFont::DemiBold},          // a header
                          Case {QStringLiteral("Open at login"), 13, QFont::Normal},      // a row's title
                          Case {QStringLiteral("Open Nimbrel when you log in"), 11, QFont::Normal}, // its subtitle
                          Case {QStringLiteral("Choose the icon shown"), 11, QFont::Normal}}) {     // a footnote
        const QList<TextLabel*> labels = f.page().findChildren<TextLabel*>();
        // Matching by the start lets the long notes be found without repeating their full text
        // here.
        const auto found = std::find_if(labels.begin(), labels.end(),
                                        [&](const TextLabel* label) { return label->text().startsWith(c.start); });
        ASSERT_NE(found, labels.end()) << qPrintable(c.start);
        // `points` is compared with pixelSize(), which is -1 for a font set in points, so these
        // fonts must be set in pixels.
        EXPECT_EQ((*found)->font().pixelSize(), c.points) << qPrintable(c.start);
        EXPECT_EQ((*found)->font().weight(), c.weight) << qPrintable(c.start);
    }
}

TEST(SettingsWindow, EscapeAndCtrlWCloseIt)
{
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        // A new fixture for each key, because the first key has already closed its window.
        SettingsFixture f;
        SettingsWindow& window = f.open();
        ASSERT_TRUE(window.isVisible());
        // Focus is put on a sidebar row so that the key starts at a child widget, as it does for a
        // user, and has to reach the window from there.
        window.sidebar()->row(SettingsTab::appearance)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        f.turn();
        EXPECT_FALSE(window.isVisible()) << QKeySequence(key).toString().toStdString();
    }
}

TEST(SettingsWindow, ANewTabStartsAtItsTopAndTheSameTabStaysPut)
{
    SettingsFixture f;
    f.open();
    knowApps(*f.hub, 30);
    f.click(f.window->sidebar()->row(SettingsTab::notifications));
    ASSERT_EQ(f.page().objectName(), QStringLiteral("notificationsPage"));
    const QScrollBar* bar = f.detail().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 200) << "the page must be taller than the window";
    // Within the range asserted above, so the bar takes exactly 200 and the later comparison is
    // sound.
    f.detail().verticalScrollBar()->setValue(200);

    f.click(f.window->sidebar()->row(SettingsTab::notifications)); // chosen again: nothing moves
    EXPECT_EQ(f.scrolled(), 200);

    f.click(f.window->sidebar()->row(SettingsTab::calls));
    EXPECT_EQ(f.page().objectName(), QStringLiteral("callsPage"));
    EXPECT_EQ(f.scrolled(), 0);
    // The page was left at 200, so a 0 here shows that the old place is not restored.
    f.click(f.window->sidebar()->row(SettingsTab::notifications)); // made afresh, at its top
    EXPECT_EQ(f.scrolled(), 0);
}

TEST(SettingsWindow, TheSidebarIsOneTabStopWhoseArrowsChooseTheTab)
{
    SettingsFixture f;
    f.open();
    SettingsSidebarRow* appearance = f.window->sidebar()->row(SettingsTab::appearance);
    appearance->setFocus(Qt::TabFocusReason);
    QTest::keyClick(appearance, Qt::Key_Down);
    f.turn();
    EXPECT_EQ(f.window->selection(), SettingsTab::general);
    EXPECT_TRUE(f.window->sidebar()->row(SettingsTab::general)->hasFocus());
    // Only a row with StrongFocus is reached by Tab; ClickFocus leaves a row out of the tab order.
    // That policy has to move with the selection for the sidebar to stay one stop.
    EXPECT_EQ(f.window->sidebar()->row(SettingsTab::general)->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(appearance->focusPolicy(), Qt::ClickFocus);
    // Sent to whichever widget has the focus, so this second step works only if the first arrow
    // moved the focus along with the selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    f.turn();
    ASSERT_EQ(f.window->selection(), SettingsTab::notifications);
    // Tab leaves the sidebar for the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    f.turn();
    EXPECT_FALSE(f.window->sidebar()->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className() << " "
        << QApplication::focusWidget()->accessibleName().toStdString();
}

TEST(SettingsWindow, TilesMixTowardGreyAndFollowTheAccentWhenAsked)
{
    const AppColor calls = settingsTileFill(settingsTabColour(SettingsTab::calls));
    EXPECT_NEAR(calls.r, 0.1722, 1e-4);
    EXPECT_NEAR(calls.g, 0.621, 1e-4);
    EXPECT_NEAR(calls.b, 0.3218, 1e-4);

    SettingsFixture f;
    f.open();
    SettingsSidebarRow* row = f.window->sidebar()->row(SettingsTab::calls);
    EXPECT_EQ(row->tileFill().hexString(), calls.hexString());
    // Changed while the window is open, so the existing row has to recolour itself without being
    // rebuilt.
    f.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
    f.settings.setText(appearance_keys::customHex(), QStringLiteral("#0050FF"));
    f.settings.setFlag(appearance_keys::useAccentForIcons(), true);
    f.turn();
    // Read from the theme rather than from the hex above, so the test holds even if the theme
    // adjusts the colour.
    const AppColor accent = AppColor::fromQColor(f.window->theme().accent());
    EXPECT_EQ(row->tileFill().hexString(), settingsTileFill(accent).hexString());
    // A second tab with the same fill shows that the accent replaces the tabs' own colours.
    EXPECT_EQ(f.window->sidebar()->row(SettingsTab::about)->tileFill().hexString(), settingsTileFill(accent).hexString());
}

TEST(SettingsWindow, TabIntoARowBelowTheFoldShowsItWithRoomToSpare)
{
    SettingsFixture f;
    f.open();
    knowApps(*f.hub, 30);
    f.window->select(SettingsTab::notifications);
    f.turn();
    ASSERT_EQ(f.scrolled(), 0);

    // The mirror menu of an app well below the window, entered from the row
    // above it, which keeps its row while it holds the focus out of sight.
    QScrollBar* bar = f.detail().verticalScrollBar();
    KitPicker* above = nullptr;
    // Rows out of sight are not built, so the page is scrolled 100 pixels at a time until this
    // app's picker exists. The loop also ends at the bottom, where the assertion below reports a
    // miss.
    for (int at = 0; above == nullptr && at <= bar->maximum(); at += 100) {
        bar->setValue(at);
        f.turn();
        above = f.named<KitPicker>(QStringLiteral("Alert style for App 19"));
    }
    ASSERT_TRUE(above);
    above->setFocus(Qt::OtherFocusReason);
    bar->setValue(0);
    f.turn();
    EXPECT_FALSE(f.named<KitPicker>(QStringLiteral("Mirror notifications from App 20"))) << "out of sight, not built";
    QTest::keyClick(above, Qt::Key_Tab);
    f.turn();
    KitPicker* mirror = f.named<KitPicker>(QStringLiteral("Mirror notifications from App 20"));
    KitPicker* alert = f.named<KitPicker>(QStringLiteral("Alert style for App 20"));
    ASSERT_TRUE(mirror && alert);
    ASSERT_TRUE(mirror->hasFocus());
    QWidget* row = enclosingSettingsRow(mirror);
    // Measured in the viewport's coordinates, where 0 is the top edge of what is seen, so the
    // result already takes the scrolling into account.
    const QRect shown(row->mapTo(f.detail().viewport(), QPoint()), row->size());
    EXPECT_GT(f.scrolled(), 0);
    EXPECT_GE(shown.top() - 12, 0);
    EXPECT_LE(shown.bottom() + 12, f.detail().viewport()->height());
    // In a viewport 400 high the row's bottom must lie from 386 to 388: at least 12 pixels are
    // spare, and hardly more.
    EXPECT_NEAR(shown.bottom() + 12, f.detail().viewport()->height(), 2) << "the least scroll that shows it";

    // The second control of the same row moves nothing, even from a scrolled-away place.
    const int before = f.scrolled() - 5;
    // Five pixels back leaves about 7 of the 12 spare pixels below the row. Applying the margin
    // again would move the bar, so an unchanged value shows that focus within the same row does
    // not scroll.
    f.detail().verticalScrollBar()->setValue(before);
    QTest::keyClick(mirror, Qt::Key_Tab);
    f.turn();
    ASSERT_TRUE(alert->hasFocus());
    EXPECT_EQ(f.scrolled(), before);
}

} // namespace
} // namespace nimbrel::testing
