#include "ui/settings/NotificationsPage.h"

#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "hub/ConnectionService.h"
#include "model/NotificationAppPolicy.h"
#include "model/PairingGuidance.h"
#include "ui/common/ShellRequests.h"
#include "ui/kit/ActionButton.h"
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

const QString bannersKey = QStringLiteral("desktopBannersEnabled");
const QString messageBannersKey = QStringLiteral("desktopMessageBannersEnabled");
const QString batteryAlertsKey = QStringLiteral("phoneBatteryLowAlertsEnabled");

Item settingsSwitch(ObservedSettings& settings, const QString& title, const QString& key, bool byDefault)
{
    return toggle(
        title, [&settings, key, byDefault] { return settings.flag(key).value_or(byDefault); },
        [&settings, key](bool on) { settings.store().setFlag(key, on); });
}

Item openSettingsButton(ShellRequests& shell)
{
    if (!shell.canOpenNotificationSettings())
        return gap(0);
    return actionButton(tr("Open System Settings"), false, [&shell] { shell.openNotificationSettings(); })
        .tooltip(tr("Opens the Notifications page of System Settings"));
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
        return settings_rows::row(tr("Turned off in System Settings"), pairing_guidance::notificationsTurnOnHint(),
                                  fixed(true), openSettingsButton(shell));
    case asking:
        return settings_rows::row(tr("Waiting for your answer"), pairing_guidance::notificationPromptHint(),
                                  fixed(true), openSettingsButton(shell));
    case noStyle:
        return settings_rows::row(tr("Banners set not to show"), pairing_guidance::notificationBannerStyleHint(),
                                  fixed(true), openSettingsButton(shell));
    case notDetermined: // the desktop never asks; nothing to press here
        return settings_rows::row(tr("Allow notifications on this Mac"), std::nullopt, fixed(true), gap(0));
    case unavailable: break;
    }
    return std::nullopt;
}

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

struct AppEntry {
    QString id;
    QString display;
    friend bool operator==(const AppEntry&, const AppEntry&) = default;
};

Item appRow(ConnectionService& hub, const AppEntry& entry, bool last)
{
    // Read straight from the hub's tables: a row costs the same however many apps are known.
    auto current = [&hub, id = entry.id] {
        return PhoneNotifications::KnownApp {
            .id = id,
            .policy = hub.state().notificationAppPolicies.get().value(id, NotificationAppPolicy::show),
            .alert = hub.state().notificationAppAlerts.get().value(id, NotificationAlertMode::notify)};
    };
    const QString display = entry.display;
    return settings_rows::row(
        display, std::nullopt, fixed(!last),
        row({.spacing = 8, .align = Qt::AlignVCenter},
            picker(tr("Mirror notifications from %1").arg(display), policyChoices(),
                   [current] { return rawText(current().policy); },
                   [&hub, display](const QString& chosen) {
                       if (auto policy = fromRawText<NotificationAppPolicy>(chosen))
                           hub.setNotificationPolicy(*policy, display);
                   })
                .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed),
            picker(tr("Alert style for %1").arg(display), alertChoices(), [current] { return rawText(current().alert); },
                   [&hub, display](const QString& chosen) {
                       if (auto alert = fromRawText<NotificationAlertMode>(chosen))
                           hub.setNotificationAlert(*alert, display);
                   })
                .sizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed)
                .visible([current] { return current().policy != NotificationAppPolicy::off; })));
}

} // namespace

QWidget* makeNotificationsPage(const SettingsContext& context)
{
    ObservedSettings& settings = context.settings;
    ConnectionService& hub = context.hub;
    ShellRequests& shell = context.shell;
    auto bannersOn = [&settings] { return settings.flag(bannersKey).value_or(true); };

    Item desktop = section(
        tr("Notifications on This Mac"),
        tr("Get a macOS banner the moment your phone notifies you.  Set any app to Silent (in-app list only) below.  "
           "When your phone connects, the notifications already on it go into the list without banners, so your Mac "
           "stays quiet when it wakes."),
        {
            settings_rows::row(tr("Show phone notifications as banners"), std::nullopt, fixed(true),
                               settingsSwitch(settings, tr("Show phone notifications as banners"), bannersKey, true)),
            remade<std::optional<DesktopNotificationAuthorization>>(
                [&hub, bannersOn]() -> std::optional<DesktopNotificationAuthorization> {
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
           "stops mirroring that app.  Notify also raises a macOS banner; Silent keeps it in the in-app list only.  "
           "Choices are remembered across reconnects."),
        {remade<QList<AppEntry>>(
            [&hub] {
                QList<AppEntry> entries;
                for (const auto& app : hub.knownNotificationApps())
                    entries.append({app.id, app.display});
                return entries;
            },
            [&hub](const QList<AppEntry>& entries) -> Item {
                if (entries.isEmpty()) {
                    return contentRow(fixed(false),
                                      note(tr("Apps appear here after their first notification.  For each app choose "
                                              "how it's mirrored (Show / Hide content / Off) and whether it interrupts "
                                              "(Notify banner / Silent).  You can also set the mirror choice on any "
                                              "notification in the Notifications list.")));
                }
                std::vector<Item> rows;
                rows.reserve(std::size_t(entries.size()));
                for (qsizetype i = 0; i < entries.size(); ++i)
                    rows.push_back(appRow(hub, entries.at(i), i == entries.size() - 1));
                return stack(Qt::Vertical, {}, std::move(rows));
            })});

    QWidget* page = build(context.theme, settings_rows::page({std::move(desktop), std::move(perApp)}));
    page->setObjectName(QStringLiteral("notificationsPage"));
    // Banners are tried on the desktop again whenever the page comes on screen.
    hub.refreshNotificationAuthorization();
    return page;
}

} // namespace nimbrel
