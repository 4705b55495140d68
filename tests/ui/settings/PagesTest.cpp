/*
 * Opens the tabs of the settings window over a SettingsFixture, works their controls by name and
 * compares the rows shown with the stored settings, the hub and the updater. Values that a page
 * should start from are stored before its tab is opened. A change made outside the page, in the
 * hub or the updater, needs a turn of the fixture before the page is read. Where a change can
 * remove or rebuild a row, its control is looked up again by name afterwards. One test builds a
 * settings row by itself to measure its layout.
 */
#include "SettingsFixture.h"

#include "model/IncomingCallPresentationMode.h"
#include "model/NotificationAppPolicy.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/AppearanceKeys.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/Layout.h"
#include "ui/kit/KitRadioGroup.h"
#include "ui/kit/KitSwitch.h"
#include "ui/settings/AccentSwatch.h"
#include "ui/settings/AppearancePage.h"
#include "ui/settings/UpdatesPane.h"

#include <QColorDialog>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <ctime>

using namespace std::chrono_literals;

namespace nimbrel::testing {
namespace {

// These titles serve twice, as the row titles expected and as the names by which the switches are
// found.
const QString bannersRow = QStringLiteral("Show phone notifications as banners");
const QString batteryRow = QStringLiteral("Alert me when my phone's battery is low");
const QString textsRow = QStringLiteral("Also show banners for texts that don't notify");
const QString desktopSection = QStringLiteral("Notifications on This Computer");

TEST(NotificationsPage, RowsFollowTheBannersSwitchAndThePermission)
{
    struct Case {
        const char* what;
        // Without a value nothing is stored, so the case tests the default, which behaves as
        // banners on.
        std::optional<bool> banners;
        bool server;
        QStringList rows;
    };
    // Turning banners off removes both the permission and the battery row, while a missing server
    // removes the permission row alone. The row about texts stays in all three cases.
    const QList<Case> cases {
        {"nothing stored, a server", std::nullopt, true,
         {bannersRow, QStringLiteral("Notifications allowed"), batteryRow, textsRow}},
        {"banners off", false, true, {bannersRow, textsRow}},
        {"no notification server", true, false, {bannersRow, batteryRow, textsRow}},
    };
    for (const Case& c : cases) {
        SettingsFixture f;
        if (c.banners)
            f.settings.setFlag(QStringLiteral("desktopBannersEnabled"), *c.banners);
        f.openOn(SettingsTab::notifications, false, c.server);
        EXPECT_EQ(f.rowTitles(desktopSection), c.rows) << c.what;
    }
}

TEST(NotificationsPage, FirstLaunchSwitchesAndTheBatteryAlertKeepsItsValue)
{
    SettingsFixture f;
    f.openOn(SettingsTab::notifications);
    EXPECT_TRUE(f.named<KitSwitch>(bannersRow)->isChecked());
    EXPECT_TRUE(f.named<KitSwitch>(batteryRow)->isChecked());
    EXPECT_FALSE(f.named<KitSwitch>(textsRow)->isChecked());

    f.click(f.named<KitSwitch>(batteryRow));
    // Stored as an explicit false, which has to survive the row's absence below.
    EXPECT_EQ(f.settings.flag(QStringLiteral("phoneBatteryLowAlertsEnabled")), false);
    f.click(f.named<KitSwitch>(bannersRow));
    EXPECT_EQ(f.settings.flag(QStringLiteral("desktopBannersEnabled")), false);
    EXPECT_EQ(f.rowTitles(desktopSection), QStringList({bannersRow, textsRow}));
    f.click(f.named<KitSwitch>(bannersRow));
    // The row went away with the banners and is made anew, so its switch is looked up again. It
    // must read the stored false and not the first-launch default.
    ASSERT_TRUE(f.named<KitSwitch>(batteryRow));
    EXPECT_FALSE(f.named<KitSwitch>(batteryRow)->isChecked());
}

// The app's mirror menu, one choice up from the keyboard (Off to Hide content).
KitPicker* stepMirrorUp(SettingsFixture& f, const QString& app)
{
    KitPicker* mirror = f.named<KitPicker>(QStringLiteral("Mirror notifications from ") + app);
    // Passes a missing menu back as null, so that the caller's ASSERT reports it.
    if (mirror == nullptr)
        return nullptr;
    mirror->setFocus(Qt::TabFocusReason);
    QTest::keyClick(mirror, Qt::Key_Up);
    f.turn();
    return mirror;
}

TEST(NotificationsPage, PerAppMenusFollowTheHubAndOffHidesTheAlertMenu)
{
    SettingsFixture f;
    f.openOn(SettingsTab::notifications);
    const QString perApp = QStringLiteral("Per-App Notifications");
    // With no app known yet the section holds one row of text and no menus.
    const QStringList empty = f.rowTitles(perApp);
    ASSERT_EQ(empty.size(), 1) << "the explanation alone";
    EXPECT_TRUE(empty.first().startsWith(QStringLiteral("Apps appear here after their first notification.")));

    // An alert style alone is enough to list an app, as beta gets no mirror policy here. It is
    // also set before Alpha, so the expected order shows that rows go by name and not by arrival.
    f.hub->setNotificationAlert(NotificationAlertMode::silent, QStringLiteral("beta"));
    f.hub->setNotificationPolicy(NotificationAppPolicy::off, QStringLiteral("Alpha"));
    f.turn();
    EXPECT_EQ(f.rowTitles(perApp), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta")}));
    EXPECT_FALSE(f.named<KitPicker>(QStringLiteral("Alert style for Alpha"))) << "Off: the mirror menu only";
    KitPicker* betaAlert = f.named<KitPicker>(QStringLiteral("Alert style for beta"));
    ASSERT_TRUE(betaAlert);
    EXPECT_EQ(betaAlert->current(), QStringLiteral("silent"));

    KitPicker* alphaMirror = stepMirrorUp(f, QStringLiteral("Alpha"));
    ASSERT_TRUE(alphaMirror);
    EXPECT_EQ(f.hub->notificationPolicy(QStringLiteral("Alpha")), NotificationAppPolicy::hideContent);
    // Focus would be lost if the row were rebuilt to make room for the alert menu, so this shows
    // that the mirror menu is still the same widget.
    EXPECT_TRUE(alphaMirror->hasFocus()) << "the row stays as it was";
    KitPicker* alphaAlert = f.named<KitPicker>(QStringLiteral("Alert style for Alpha"));
    ASSERT_TRUE(alphaAlert);
    // No alert style was stored for Alpha, so its new menu starts at the default.
    EXPECT_EQ(alphaAlert->current(), QStringLiteral("notify"));
}

TEST(NotificationsPage, AppsNamedWithDigitsAndColonsKeepTheirOwnRows)
{
    // A row is made from its key, which holds the app's key and its name.
    SettingsFixture f;
    f.openOn(SettingsTab::notifications);
    // Names that look like pieces of a joined key: "2:1" is also how "2:12:1" begins. If a key
    // were taken apart at the wrong digit or colon, a row would show or change another app.
    const QStringList names {QStringLiteral("10:15 Alarm"), QStringLiteral("2:1"), QStringLiteral("2:12:1")};
    for (const QString& name : names)
        f.hub->setNotificationPolicy(NotificationAppPolicy::off, name);
    f.turn();
    EXPECT_EQ(f.rowTitles(QStringLiteral("Per-App Notifications")), names);

    ASSERT_TRUE(stepMirrorUp(f, QStringLiteral("2:1")));
    EXPECT_EQ(f.hub->notificationPolicy(QStringLiteral("2:1")), NotificationAppPolicy::hideContent);
    // Only the middle app was changed, so the other two must still be off.
    for (const QString& other : {names[0], names[2]})
        EXPECT_EQ(f.hub->notificationPolicy(other), NotificationAppPolicy::off) << other.toStdString();
}

TEST(NotificationsPage, ManyAppsBuildOnlyTheRowsInSightAndEachKeepsItsSettings)
{
    SettingsFixture f;
    // The apps are set before the tab is selected, so the page is first built with all 200 of
    // them.
    f.open();
    constexpr int apps = 200;
    for (int i = 0; i < apps; ++i) {
        // Padded to three digits so that the order by name is the order by number: App 010 comes
        // after App 002, and App 199 is the last.
        const QString name = QStringLiteral("App %1").arg(i, 3, 10, QChar(u'0'));
        // Even numbers are off and odd ones hide content, so App 198 and App 199, the last two
        // rows, start out different.
        f.hub->setNotificationPolicy(i % 2 ? NotificationAppPolicy::hideContent : NotificationAppPolicy::off, name);
    }
    f.window->select(SettingsTab::notifications);
    f.turn();
    auto* list = f.page().findChild<KeyedList*>();
    ASSERT_TRUE(list);
    QScrollBar* bar = f.detail().verticalScrollBar();
    // The scroll range has to pass 200 * 38 - 460 = 7,140 although fewer than 20 rows exist, so
    // the height must count rows that aren't built.
    EXPECT_GT(bar->maximum(), apps * 38 - 460) << "the page is as tall as every row";
    EXPECT_LT(list->builtRowCount(), 20);

    bar->setValue(bar->maximum());
    f.turn();
    // Still below 20 at the far end, so rows don't pile up as the list scrolls.
    EXPECT_LT(list->builtRowCount(), 20);
    KitPicker* last = f.named<KitPicker>(QStringLiteral("Mirror notifications from App 199"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->current(), QStringLiteral("hideContent"));
    // A divider separates a row from the next one, so the last row has none and the one before it
    // does.
    EXPECT_FALSE(enclosingSettingsRow(last)->showsDivider()) << "the last row";
    KitPicker* before = f.named<KitPicker>(QStringLiteral("Mirror notifications from App 198"));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->current(), QStringLiteral("off"));
    EXPECT_TRUE(enclosingSettingsRow(before)->showsDivider());
    EXPECT_FALSE(f.named<KitPicker>(QStringLiteral("Alert style for App 198"))) << "Off: the mirror menu only";

    // A choice far down the list goes to the hub and is shown again when its row is made anew.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Up); // Off to Hide content
    f.turn();
    EXPECT_EQ(f.hub->notificationPolicy(QStringLiteral("App 198")), NotificationAppPolicy::hideContent);
    // Focus is given up before scrolling away, so the row leaves the view like any other.
    before->clearFocus();
    bar->setValue(0);
    f.turn();
    // The picker is gone once its row is out of sight, so the old pointer must not be used from
    // here on. The row is found again by name after scrolling back.
    EXPECT_FALSE(f.named<KitPicker>(QStringLiteral("Mirror notifications from App 198")));
    bar->setValue(bar->maximum());
    f.turn();
    KitPicker* again = f.named<KitPicker>(QStringLiteral("Mirror notifications from App 198"));
    ASSERT_TRUE(again);
    // The new row can have this value only from the hub, since the widget in which it was chosen
    // no longer exists.
    EXPECT_EQ(again->current(), QStringLiteral("hideContent"));
    EXPECT_TRUE(f.named<KitPicker>(QStringLiteral("Alert style for App 198")));
}

TEST(SettingsRows, TitleAndSubtitleStayTogetherCentredBesideATallerControl)
{
    SettingsFixture f;
    f.open();
    using namespace settings_rows;
    // A low control and a tall one, so the row's height is tested both with little and with much
    // room beside the text.
    for (const int controlHeight : {20, 90}) {
        QWidget* control = nullptr;
        // The built widget has no parent to delete it, so the test owns it.
        std::unique_ptr<QWidget> host(layout::build(
            f.window->theme(),
            layout::column({}, row(QStringLiteral("Title"), QStringLiteral("A subtitle of one line"), fixed(false),
                                   layout::widget<QWidget>([&control, controlHeight](Theme&) {
                                       control = new QWidget;
                                       control->setFixedSize(60, controlHeight);
                                       return control;
                                   })))));
        // The width is fixed before the row is shown, as the subtitle's height depends on it.
        host->setFixedWidth(520);
        host->show();
        f.turn();
        const auto labels = host->findChildren<TextLabel*>();
        // The first label is taken as the title and the second as the subtitle, so there must be
        // exactly these two.
        ASSERT_EQ(labels.size(), 2);
        const QRect title(labels[0]->mapTo(host.get(), QPoint()), labels[0]->size());
        const QRect subtitle(labels[1]->mapTo(host.get(), QPoint()), labels[1]->size());
        // QRect's bottom() is the last row of pixels inside. A title from 10 with a height of 16
        // ends at 25, so a subtitle starting at 28 gives 28 - 25 - 1 = 2 free pixels.
        EXPECT_EQ(subtitle.top() - title.bottom() - 1, 2) << controlHeight;
        // The subtitle takes just the height its text needs, so a tall control can't stretch it
        // and pull the two lines apart.
        EXPECT_EQ(subtitle.height(), labels[1]->heightForWidth(subtitle.width())) << controlHeight;
        SettingsRowFrame* frame = enclosingSettingsRow(labels[0]);
        const QRect body = frame->contentsRect();
        EXPECT_GE(body.height(), controlHeight);
        const int pairMiddle = (title.top() + subtitle.bottom()) / 2;
        // One pixel of tolerance, because both middles are rounded to whole pixels.
        EXPECT_NEAR(pairMiddle, frame->mapTo(host.get(), body.center()).y(), 1) << controlHeight;
    }
}

TEST(CallsPage, AnUnknownModeReadsAsSwitchingAndStaysStored)
{
    SettingsFixture f;
    f.settings.setText(incomingCallPresentationModeKey, QStringLiteral("sometimes"));
    f.openOn(SettingsTab::calls);
    auto* group = f.named<KitRadioGroup>(QStringLiteral("Incoming call behavior"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->current(), QStringLiteral("autoSwitch"));
    const QString switches = QStringLiteral(
        "Switches the main window to the Calls tab the moment a call comes in, when the window is already in front.");
    EXPECT_TRUE(f.shows(switches));
    // Reading an unknown mode must not write: the page shows the fallback, and the stored text
    // changes only when the user picks something.
    EXPECT_EQ(f.settings.text(incomingCallPresentationModeKey), QStringLiteral("sometimes"));

    // The second button. Its click replaces the unknown text and swaps the explanation under the
    // group.
    f.click(group->buttons().at(1));
    EXPECT_EQ(f.settings.text(incomingCallPresentationModeKey), QStringLiteral("keepCurrentTab"));
    EXPECT_TRUE(f.shows(QStringLiteral("Leaves the window on the tab you have open.")));
    EXPECT_FALSE(f.shows(switches));
}

TEST(CallsPage, ThePreviewButtonRestsWhileACallShows)
{
    SettingsFixture f;
    f.openOn(SettingsTab::calls);
    auto* preview = f.named<ActionButton>(QStringLiteral("Preview Incoming Call"));
    ASSERT_TRUE(preview);
    f.click(preview);
    // The preview goes through the same state as a real call, and that is what the button watches
    // to turn itself off.
    ASSERT_TRUE(f.state().telephony.get().currentCall);
    EXPECT_FALSE(preview->isEnabled());
    f.hub->endPreviewCall();
    // The call is ended in the hub and not on the page, so the page needs a turn to enable the
    // button again.
    f.turn();
    EXPECT_TRUE(preview->isEnabled());
}

TEST(AppearancePage, SwatchNamesAndPercentages)
{
    // The name is what stands before " (" or " - " in the tip. In the last case the cut would fall
    // at the very start and leave nothing, so the tip is kept whole.
    EXPECT_EQ(accentSwatchName(QStringLiteral("Default (light or dark mode automatically)")), QStringLiteral("Default"));
    EXPECT_EQ(accentSwatchName(QStringLiteral("System (follow the desktop accent color)")), QStringLiteral("System"));
    EXPECT_EQ(accentSwatchName(QStringLiteral("Custom - pick any color")), QStringLiteral("Custom"));
    EXPECT_EQ(accentSwatchName(QStringLiteral(" (x)")), QStringLiteral(" (x)")) << "nothing before the cut: the whole tip";

    // Halves are rounded up: 0.004 is 0.4 percent and shows as 0%, while 0.005 is 0.5 percent and
    // shows as 1%.
    const QList<std::pair<double, QString>> percents {
        {0, QStringLiteral("0%")}, {0.004, QStringLiteral("0%")}, {0.005, QStringLiteral("1%")},
        {0.5, QStringLiteral("50%")}, {1, QStringLiteral("100%")}};
    for (const auto& [intensity, shown] : percents) {
        SettingsFixture f;
        f.settings.setFlag(appearance_keys::gradientEnabled(), true);
        f.settings.setNumber(appearance_keys::gradientIntensity(), intensity);
        f.openOn(SettingsTab::appearance);
        EXPECT_EQ(intensityPercentText(intensity), shown);
        // The function is checked on its own above; this makes sure that the page shows the same
        // text for the stored intensity.
        EXPECT_TRUE(f.shows(shown)) << intensity;
    }
}

TEST(AppearancePage, SwatchesChooseTheModeAndAnUnknownModeIsDefault)
{
    SettingsFixture f;
    // A mode that no swatch stands for, so the page has to fall back to Default.
    f.settings.setText(appearance_keys::accentMode(), QStringLiteral("rainbow"));
    f.openOn(SettingsTab::appearance);
    auto* neutral = f.named<AccentSwatch>(QStringLiteral("Default"));
    auto* custom = f.named<AccentSwatch>(QStringLiteral("Custom"));
    ASSERT_TRUE(neutral && custom && f.named<AccentSwatch>(QStringLiteral("System")));
    EXPECT_TRUE(neutral->isSelected());
    EXPECT_FALSE(f.named<AccentSwatch>(QStringLiteral("Custom color"))) << "no custom row";

    f.click(custom);
    EXPECT_EQ(f.settings.text(appearance_keys::accentMode()), QStringLiteral("custom"));
    // Choosing the mode stores the mode alone. Until a colour is picked, the swatch shows a middle
    // grey that isn't written anywhere.
    EXPECT_FALSE(f.settings.text(appearance_keys::customHex())) << "the colour waits for a pick";
    EXPECT_TRUE(custom->isSelected());
    ASSERT_TRUE(f.named<AccentSwatch>(QStringLiteral("Custom color")));
    EXPECT_EQ(f.named<AccentSwatch>(QStringLiteral("Custom color"))->fill(), AppColor::grey(0.5).toQColor());
}

TEST(AppearancePage, APickedColourIsStoredOnceAsHex)
{
    SettingsFixture f;
    f.settings.setText(appearance_keys::accentMode(), QStringLiteral("custom"));
    f.openOn(SettingsTab::appearance);
    // Counts each change signal from the settings, which is how the second pick is shown to write
    // nothing.
    QSignalSpy writes(&f.settings, &Settings::changed);
    auto pick = [&f](const QColor& colour) {
        f.click(f.named<AccentSwatch>(QStringLiteral("Custom color")));
        auto* dialog = f.window->findChild<QColorDialog*>();
        ASSERT_TRUE(dialog);
        // The stored hex has no place for transparency, so the dialog must not offer it.
        EXPECT_FALSE(dialog->testOption(QColorDialog::ShowAlphaChannel));
        dialog->setCurrentColor(colour);
        dialog->accept();
        f.turn();
        // Objects given to deleteLater can outlive ordinary event processing, so they are deleted
        // here by force. Otherwise the next pick could find the old dialog instead of its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    pick(QColor::fromRgbF(1, 0.5, 0));
    // Half of 255 is 127.5, which is rounded to 128, or 80 in hex. Full red gives FF and no blue
    // gives 00.
    EXPECT_EQ(f.settings.text(appearance_keys::customHex()), QStringLiteral("#FF8000"));
    EXPECT_EQ(f.settings.text(appearance_keys::accentMode()), QStringLiteral("custom"));
    // Taken after the first pick. That count must be above zero, or an unchanged count after the
    // second pick would prove nothing.
    const auto written = writes.size();
    EXPECT_GT(written, 0);
    pick(QColor::fromRgbF(1, 0.5, 0)); // the colour already shown
    EXPECT_EQ(writes.size(), written);
}

TEST(UpdatesPane, ABuildWithoutAFeedSaysSoAndOffersNoCheck)
{
    SettingsFixture f;
    // Has a running version but no feed. It is handed to the fixture before the tab is opened, so
    // the pane is built on it.
    DirectUpdater none({.running = QVersionNumber(1, 0)}, f.clock, f.settings, nullptr);
    f.shownUpdater = &none;
    f.openOn(SettingsTab::about);
    EXPECT_EQ(f.rowTitles(QStringLiteral("Updates")),
              QStringList({QStringLiteral("Check automatically"), QStringLiteral("Check now"),
                           QStringLiteral("No update check is set up in this build of Nimbrel.")}));
    auto* check = f.named<ActionButton>(QStringLiteral("Check for Updates"));
    ASSERT_TRUE(check);
    // The button stays in place but can't be pressed, and the last row gives the reason.
    EXPECT_FALSE(check->isEnabled());
}

TEST(UpdatesPane, TheSwitchWritesItsKeyAndTheButtonChecksTheFeed)
{
    SettingsFixture f;
    f.openOn(SettingsTab::about);
    const QString source = QStringLiteral("News of updates comes from https://updates.example/nimbrel/feed.json and "
                                          "is ignored unless it carries TOLVANE APPS' signature.");
    EXPECT_EQ(f.rowTitles(QStringLiteral("Updates")),
              QStringList({QStringLiteral("Check automatically"), QStringLiteral("Check now"), source}));
    EXPECT_TRUE(f.shows(QStringLiteral("Nimbrel has not checked for updates yet.")));

    auto* automatic = f.named<KitSwitch>(QStringLiteral("Check for updates automatically"));
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(automatic->isChecked()) << "on until the user says otherwise";
    f.click(automatic);
    EXPECT_EQ(f.settings.flag(DirectUpdater::automaticChecksKey), false);
    EXPECT_FALSE(automatic->isChecked());
    f.click(automatic);
    EXPECT_EQ(f.settings.flag(DirectUpdater::automaticChecksKey), true);
    // Set on the updater and not through the switch, so the pane has to follow a change it didn't
    // make.
    f.updater.setAutomaticallyChecksForUpdates(false); // changed elsewhere: the switch follows
    f.turn();
    EXPECT_FALSE(automatic->isChecked());

    auto* check = f.named<ActionButton>(QStringLiteral("Check for Updates"));
    ASSERT_TRUE(check);
    EXPECT_EQ(check->toolTip(), QStringLiteral("Check updates.example right now for a newer version of Nimbrel."));
    f.click(check);
    ASSERT_TRUE(f.feed);
    // Exactly one check, and it stays open until the test answers it, which is why the button is
    // off on the next line.
    EXPECT_EQ(f.feed->checks, 1);
    EXPECT_FALSE(check->isEnabled()) << "one check at a time";
    // The clock is set before the answer arrives, so the check is recorded at 9:30 UTC.
    f.clock.setNow(QDateTime(QDate(2026, 5, 2), QTime(9, 30), Qt::UTC));
    f.feed->answer({.fetched = true, .offer = std::nullopt});
    // The check's time in the user's own zone and language.
    const QByteArray zone = qgetenv("TZ");
    const QLocale language;
    // Locale and time zone belong to the whole process, so they are put back however the test
    // ends, or later tests would run in German and on Berlin time.
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(language);
        qputenv("TZ", zone);
        ::tzset();
    });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library keeps the zone it has read, so tzset has to follow for the new value to count.
    // Berlin is two hours ahead of UTC in May, which turns 9:30 into 11:30.
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    // The first turn after the answer comes only now, so the subtitle is written with the new
    // locale and zone in place.
    f.turn();
    EXPECT_TRUE(check->isEnabled());
    EXPECT_TRUE(f.shows(QStringLiteral("Last checked 2. Mai 2026 11:30."))) << "the subtitle is read again when the check ends";
}

} // namespace
} // namespace nimbrel::testing
