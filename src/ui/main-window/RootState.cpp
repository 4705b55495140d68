/*
 * Holds which section is selected and which sheet or prompt is wanted as observables, and changes
 * them on behalf of menus, panes and incoming links. Nothing here touches a widget: views read the
 * observables and redraw themselves. Settings are written through the store, and sharing goes
 * straight to the hub.
 */
#include "ui/main-window/RootState.h"

#include "base/ObservedSettings.h"
#include "hub/ConnectionService.h"
#include "model/IncomingUrls.h"
#include "model/MessageTextScale.h"
#include "model/TransportPreference.h"
#include "ui/common/ShellRequests.h"

namespace nimbrel {

RootState::RootState(ConnectionService& hub, ShellRequests& shell, ObservedSettings& settings)
    : hub_(hub)
    , shell_(shell)
    , settings_(settings)
{
}

void RootState::goToSection(AppSection section)
{
    // The token only has to differ from its last value to be noticed, so it counts up. It is read
    // with peek, so that a caller being observed does not come to depend on it.
    if (section == AppSection::messages && selection.peek() == AppSection::messages)
        messagesResetToken.set(messagesResetToken.peek() + 1);
    selection.set(section);
}

bool RootState::canNavigate() const
{
    return !composeSheet.get() && !showReceivedFolderPrompt.get();
}

bool RootState::canCompose() const
{
    return hub_.state().isReachable.get();
}

double RootState::textScale() const
{
    return settings_.number(messageTextScaleKey).value_or(1.0);
}

void RootState::setTextScale(double scale)
{
    settings_.store().setNumber(messageTextScaleKey, messageTextScaleSnapped(scale));
}

void RootState::composeNewMessage()
{
    // Even an empty prefill carries a fresh id, so it never equals the one before it.
    composeSheet.set(ComposePrefill {});
}

void RootState::composeFromContacts(const QString& number)
{
    composeFromContacts_ = true;
    composeSheet.set(ComposePrefill {.recipient = number});
}

void RootState::composeSheetDismissed()
{
    composeSheet.set(std::nullopt);
    // Closed unsent after starting from Contacts, the sheet leaves the selection alone; in the
    // other cases Messages is selected. Both flags are then cleared for the next sheet.
    if (!composeFromContacts_ || composeSent_)
        selection.set(AppSection::messages);
    composeFromContacts_ = false;
    composeSent_ = false;
}

void RootState::handleIncomingUrl(const QString& raw)
{
    // The parsers are tried in turn and the first match wins.
    if (const auto sms = incoming_urls::parseSms(raw)) {
        selection.set(AppSection::messages);
        composeSheet.set(ComposePrefill {.recipient = sms->recipient, .body = sms->body});
    } else if (const auto number = incoming_urls::parseTel(raw)) {
        selection.set(AppSection::messages);
        composeSheet.set(ComposePrefill {.recipient = *number, .fromCallLink = true});
    } else if (const auto shared = incoming_urls::parseShare(raw)) {
        hub_.shareText(*shared); // the hub queues or reports; nothing is shown here
    }
}

void RootState::exploreDemo()
{
    // The choice is stored before the relaunch is asked for, so it is in the settings by then.
    settings_.store().setText(transportPreferenceKey, rawText(TransportPreference::demo));
    shell_.relaunch();
}

} // namespace nimbrel
