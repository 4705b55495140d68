/*
 * Builds the notifications page from two cards: one for banners on this computer, one with a row
 * per phone app. Switches read flags through the observed settings and write them to the store
 * beneath, while the app rows read the hub's tables and send choices back through the hub's
 * setters. The permission row and the app list are made from functions over that state, so they
 * follow it while the page stands. App rows are built from string keys alone, which listKey writes
 * and appOfKey takes apart again.
 */
#include "ui/settings/NotificationsPage.h"

#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "hub/ConnectionService.h"
#include "model/NotificationAppPolicy.h"
#include "model/PairingGuidance.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KeyedList.h"
#include "ui/kit/KitPicker.h"
#include "ui/kit/Layout.h"
#include "ui/kit/SymbolView.h"
#include "ui/kit/TextLabel.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NotificationsPage", text);
}

// These are the names the flags are stored under; renaming one leaves a saved choice unread, and
// its switch falls back to the default.
const QString bannersKey = QStringLiteral("desktopBannersEnabled");
const QString messageBannersKey = QStringLiteral("desktopMessageBannersEnabled");
const QString batteryAlertsKey = QStringLiteral("phoneBatteryLowAlertsEnabled");

// A flag never stored reads as byDefault, and nothing is written until the switch is used. On this
// page an unset bannersKey shows as on and an unset messageBannersKey as off.
Item settingsSwitch(ObservedSettings& settings, const QString& title, const QString& key, bool byDefault)
{
    return toggle(
        title, [&settings, key, byDefault] { return settings.flag(key).value_or(byDefault); },
        [&settings, key](bool on) { settings.store().setFlag(key, on); });
}

// Where the shell cannot open the settings an empty gap takes the button's place, so the
// permission row still shows its hint.
Item openSettingsButton(ShellRequests& shell)
{
    if (!shell.canOpenNotificationSettings())
        return gap(0);
    return actionButton(tr("Open the desktop's settings"), false, [&shell] { shell.openNotificationSettings(); })
        .tooltip(tr("Opens the Notifications page of the desktop's settings"));
}

// The permission row of one state; none for `unavailable`.
std::optional<Item> permissionRow(DesktopNotificationAuthorization state, ShellRequests& shell)
{
    using enum DesktopNotificationAuthorization;
    switch (state) {
    case authorized:
        return settings_rows::row(tr("Notifications allowed"), std::nullopt, fixed(true),
                                  symbol(QStringLiteral("checkmark.seal"), 14, ColourRole::secondary));
    case denied:
        return settings_rows::row(tr("Turned off in the desktop's settings"), pairing_guidance::notificationsTurnOnHint(),
                                  fixed(true), openSettingsButton(shell));
    case asking:
        return settings_rows::row(tr("Waiting for your answer"), pairing_guidance::notificationPromptHint(),
                                  fixed(true), openSettingsButton(shell));
    case noStyle:
        return settings_rows::row(tr("Banners set not to show"), pairing_guidance::notificationBannerStyleHint(),
                                  fixed(true), openSettingsButton(shell));
    case notDetermined: // the desktop never asks; nothing to press here
        return settings_rows::row(tr("Allow notifications on this computer"), std::nullopt, fixed(true), gap(0));
    case unavailable: break;
    }
    return std::nullopt;
}

// The first member is the raw text that the picker's handler turns back into the enum with
// fromRawText, so both must use the same enum.
std::vector<KitPicker::Choice> policyChoices()
{
    return {{rawText(NotificationAppPolicy::show), tr("Show"), {}},
            {rawText(NotificationAppPolicy::hideContent), tr("Hide content"), {}},
            {rawText(NotificationAppPolicy::off), tr("Off"), {}}};
}

std::vector<KitPicker::Choice> alertChoices()
{
    return {{rawText(NotificationAlertMode::notify), tr("Notify"), {}},
            {rawText(NotificationAlertMode::silent), tr("Silent"), {}}};
}

// An app's row is keyed by the app and the name shown, so that a new name
// for an app makes its row anew, and it is made from its key alone: the
// length of the app key comes first, as either part may hold any character.
QString listKey(const PhoneNotifications::KnownApp& app)
{
    // For example, id "com.a:b" shown as "Chat" gives "7:com.a:bChat".
    return QString::number(app.id.size()) + u':' + app.id + app.display;
}

struct KeyedApp {
    QString id;
    QString display;
};

// Takes a key made by listKey. The length is all digits, so the first colon ends it, whatever the
// id holds. In "7:com.a:bChat" the colon is at 1 and the length is 7, so the id is the 7
// characters from 2, "com.a:b", and the name starts at 9, "Chat".
KeyedApp appOfKey(const QString& key)
{
    const qsizetype colon = key.indexOf(u':');
    const qsizetype length = key.left(colon).toLongLong();
    return {key.mid(colon + 1, length), key.mid(colon + 1 + length)};
}

// Both pickers look up their value by the app's id, while the setters are given the name shown.
// The alert picker is hidden while the policy is off, as there is then nothing to alert about.
// `last` sets the divider only at building; appList's update corrects it afterwards.
QWidget* makeAppRow(Theme& theme, ConnectionService& hub, const KeyedApp& app, bool last)
{
    // Read straight from the hub's tables: a row costs the same however many apps are known.
    auto policy = [&hub, id = app.id] {
        // An app with no entry counts as shown, and below as notifying, so an app known from its
        // label alone still has a value in both pickers.
        return hub.state().notificationAppPolicies.get().value(id, NotificationAppPolicy::show);
    };
    auto alert = [&hub, id = app.id] {
        return hub.state().notificationAppAlerts.get().value(id, NotificationAlertMode::notify);
    };
    const QString display = app.display;
    return buildWidget(
        theme,
        settings_rows::row(
            display, std::nullopt, fixed(!last),
            row({.spacing = 8, .align = Qt::AlignVCenter},
                picker(tr("Mirror notifications from %1").arg(display), policyChoices(),
                       [policy] { return rawText(policy()); },
                       [&hub, display](const QString& chosen) {
                           // Text that names no policy is dropped without a call to the hub.
                           if (auto chosenPolicy = fromRawText<NotificationAppPolicy>(chosen))
                               hub.setNotificationPolicy(*chosenPolicy, display);
                       })
                    .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed),
                picker(tr("Alert style for %1").arg(display), alertChoices(), [alert] { return rawText(alert()); },
                       [&hub, display](const QString& chosen) {
                           if (auto chosenAlert = fromRawText<NotificationAlertMode>(chosen))
                               hub.setNotificationAlert(*chosenAlert, display);
                       })
                    .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed)
                    .visible([policy] { return policy() != NotificationAppPolicy::off; }))));
}

// As the list of known apps would say, without sorting it.
bool noKnownApps(ConnectionService& hub)
{
    // An entry in one of the three tables is enough to make an app known. The test stops at the
    // first table that has one.
    const HubState& state = hub.state();
    return state.notificationAppPolicies.get().isEmpty() && state.notificationAppAlerts.get().isEmpty()
        && state.notificationAppLabels.get().isEmpty();
}

// One row per known app, of which only those in sight are built.
Item appList(Theme& theme, ConnectionService& hub)
{
    // The key of the bottom row, shared by the code that sets the keys and the code that makes and
    // updates rows, so that the bottom row goes without a divider.
    auto lastKey = std::make_shared<QString>();
    KeyedList::Rows rows {
        .make = [&theme, &hub, lastKey](const QString& key) {
            return makeAppRow(theme, hub, appOfKey(key), key == *lastKey);
        },
        .update = [lastKey](QWidget* row, const QString& key) {
            // The cast relies on makeAppRow returning the frame that settings_rows::row builds;
            // wrapping that row in another widget would break it.
            static_cast<SettingsRowFrame*>(row)->setShowsDivider(key != *lastKey);
        },
    };
    return keyedList(std::move(rows)).modify([](KeyedList* list) {
        list->setSizedToRows(true);
        list->setEstimatedRowHeight(39); // a row and its divider
    }).follow([&hub, lastKey](KeyedList* list) {
        const QList<PhoneNotifications::KnownApp> apps = hub.knownNotificationApps();
        QList<QString> keys;
        keys.reserve(apps.size());
        // Stored before setKeys, since rows made or updated from there compare their key with it.
        // When C joins A and B, B must find C here to gain its divider; the old value would leave
        // B without one.
        for (const PhoneNotifications::KnownApp& app : apps)
            keys.append(listKey(app));
        *lastKey = keys.isEmpty() ? QString() : keys.last();
        // Rows built inside setKeys read the policy and alert tables; those reads should not count
        // as reasons to run this follower again.
        Untracked untracked;
        list->setKeys(std::move(keys));
    });
}

} // namespace

QWidget* makeNotificationsPage(const SettingsContext& context)
{
    // Taken out of the context because the closures below live on with the page, while the context
    // itself need not outlast this call.
    ObservedSettings& settings = context.settings;
    ConnectionService& hub = context.hub;
    ShellRequests& shell = context.shell;
    // The default must match the one given to the banner switch below, or with nothing stored the
    // switch and the rows that depend on it would disagree.
    auto bannersOn = [&settings] { return settings.flag(bannersKey).value_or(true); };

    Item desktop = section(
        tr("Notifications on This Computer"),
        tr("Get a desktop banner the moment your phone notifies you.  Set any app to Silent (in-app list only) below.  "
           "When your phone connects, the notifications already on it go into the list without banners, so your computer "
           "stays quiet when it wakes."),
        {
            settings_rows::row(tr("Show phone notifications as banners"), std::nullopt, fixed(true),
                               settingsSwitch(settings, tr("Show phone notifications as banners"), bannersKey, true)),
            remade<std::optional<DesktopNotificationAuthorization>>(
                [&hub, bannersOn]() -> std::optional<DesktopNotificationAuthorization> {
                    // Empty here means banners are off, which is separate from the `unavailable`
                    // state; both end as an empty gap.
                    if (!bannersOn())
                        return std::nullopt;
                    return hub.state().notificationAuthorization.get();
                },
                [&shell](const std::optional<DesktopNotificationAuthorization>& state) -> Item {
                    if (!state)
                        return gap(0);
                    return permissionRow(*state, shell).value_or(gap(0));
                }),
            shownWhile(bannersOn, settings_rows::row(tr("Alert me when my phone's battery is low"), std::nullopt, fixed(true),
                                                     settingsSwitch(settings, tr("Alert me when my phone's battery is low"),
                                                                    batteryAlertsKey, true))),
            settings_rows::row(tr("Also show banners for texts that don't notify"),
                               tr("Off by default.  Turn on to also get a banner for texts your phone doesn't notify you "
                                  "about, like a text to your own number.  A text never shows two banners."),
                               fixed(false),
                               settingsSwitch(settings, tr("Also show banners for texts that don't notify"),
                                              messageBannersKey, false)),
        });

    Item perApp = section(
        tr("Per-App Notifications"),
        tr("Show mirrors the full notification; Hide content shows only the app name (useful for private apps); Off "
           "stops mirroring that app.  Notify also raises a desktop banner; Silent keeps it in the in-app list only.  "
           "Choices are remembered across reconnects."),
        {remade<bool>([&hub] { return noKnownApps(hub); },
                      [&hub, &theme = context.theme](const bool& none) -> Item {
                          if (!none)
                              return appList(theme, hub);
                          return contentRow(fixed(false),
                                            note(tr("Apps appear here after their first notification.  For each app "
                                                    "choose how it's mirrored (Show / Hide content / Off) and whether it "
                                                    "interrupts (Notify banner / Silent).  You can also set the mirror "
                                                    "choice on any notification in the Notifications list.")));
                      })});

    QWidget* page = build(context.theme, settings_rows::page({std::move(desktop), std::move(perApp)}));
    page->setObjectName(QStringLiteral("notificationsPage"));
    // Banners are tried on the desktop again whenever the page comes on screen.
    hub.refreshNotificationAuthorization();
    return page;
}

} // namespace nimbrel
