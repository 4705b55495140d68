/*
 * Builds the settings page that chooses how the main window reacts to an incoming call and can
 * start a preview of one. A single lambda reads the stored mode, and both the radio group and the
 * explaining note below it draw on that lambda, so they can't disagree. A choice is written to the
 * settings store, and the preview goes to the connection service.
 */
#include "ui/settings/CallsPage.h"

#include "base/ObservedSettings.h"
#include "base/Settings.h"
#include "hub/ConnectionService.h"
#include "model/IncomingCallPresentationMode.h"
#include "ui/kit/ActionButton.h"
#include "ui/kit/KitRadioGroup.h"
#include "ui/kit/Layout.h"
#include "ui/kit/TextLabel.h"
#include "ui/settings/SettingsRows.h"

#include <QCoreApplication>

namespace nimbrel {

using namespace layout;
using namespace settings_rows;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CallsPage", text);
}

} // namespace

QWidget* makeCallsPage(const SettingsContext& context)
{
    ObservedSettings& settings = context.settings;
    // Captured by reference, like the settings, so both must outlive the page. The preview button
    // is enabled just while the telephony state holds no current call, which keeps a preview from
    // being started on top of one.
    ConnectionService& hub = context.hub;
    // Exactly "keepCurrentTab" keeps the tab; anything else reads as switching and stays stored as it is.
    auto mode = [&settings] {
        // An unset key gives an empty optional, which equals no text, so a new user gets the
        // switching mode.
        const auto raw = settings.text(incomingCallPresentationModeKey);
        return raw == rawText(IncomingCallPresentationMode::keepCurrentTab) ? IncomingCallPresentationMode::keepCurrentTab
                                                                           : IncomingCallPresentationMode::autoSwitch;
    };
    // The raw texts serve as the radio group's choice ids. They must be the same texts that mode()
    // is turned into, or no choice would be marked.
    const QString autoSwitch = rawText(IncomingCallPresentationMode::autoSwitch);
    const QString keep = rawText(IncomingCallPresentationMode::keepCurrentTab);
    Item calls = section(
        tr("Incoming Call Behavior"),
        tr("Choose what the main window does when a call comes in while it's in front.  Incoming calls always show on "
           "the Nimbrel tray icon and in its panel, plus a desktop banner while banners are on in Settings \u203a "
           "Notifications."),
        {
            contentRow(fixed(true),
                       radioGroup(tr("Incoming call behavior"),
                                  {{autoSwitch, tr("Auto-switch to Calls  (Recommended)")},
                                   {keep, tr("Keep current tab")}},
                                  [mode] { return rawText(mode()); },
                                  [&settings](const QString& chosen) {
                                      // An id that names no mode is dropped without a write. Since
                                      // the group shows the mode as read, an unknown stored text
                                      // appears as Auto-switch and is replaced when the user picks
                                      // something.
                                      if (auto picked = fromRawText<IncomingCallPresentationMode>(chosen))
                                          setIncomingCallPresentationMode(settings.store(), *picked);
                                  })),
            contentRow(fixed(true), note(QString()).text([mode] {
                // The note is made empty and gets its words from this lambda, so they change with
                // the mode without the page being built again.
                return mode() == IncomingCallPresentationMode::keepCurrentTab
                           ? tr("Leaves the window on the tab you have open.")
                           : tr("Switches the main window to the Calls tab the moment a call comes in, when the window "
                                "is already in front.");
            })),
            settings_rows::row(tr("Preview"), std::nullopt, fixed(false),
                               actionButton(tr("Preview Incoming Call"), false, [&hub] { hub.previewIncomingCall(); })
                                   .enabled([&hub] { return !hub.state().telephony.get().currentCall.has_value(); })),
        });
    QWidget* page = build(context.theme, settings_rows::page({std::move(calls)}));
    page->setObjectName(QStringLiteral("callsPage"));
    return page;
}

} // namespace nimbrel
