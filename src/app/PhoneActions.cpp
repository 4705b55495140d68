/*
 * Carries out single requests to the phone as coroutines, each ending in a sentence to say or a
 * PhoneIntentError. An action that takes text checks it first, so bad input is refused without
 * waiting for a phone. Then reachablePhone waits for the hub and a reachable phone, the action is
 * awaited on that hub, and its outcome becomes the answer.
 */
#include "app/PhoneActions.h"

#include "app/BusLimits.h"

#include "base/Text.h"
#include "hub/ConnectionService.h"
#include "hub/WaitForPhone.h"
#include "state/MessageableAddress.h"

#include <QCoreApplication>

namespace nimbrel {

namespace {

// An answer with words alone; the second field carries a number, which only phoneBattery fills.
PhoneActionAnswer said(QString dialog)
{
    return PhoneActionAnswer {std::move(dialog), std::nullopt};
}

} // namespace

// The hub comes as a function, so it is asked for when an action runs and not here. The clock and
// the context are kept by reference and must outlive this object and its running actions.
PhoneActions::PhoneActions(std::function<ConnectionService*()> hub, Clock& clock, QObject& context)
    : hub_(std::move(hub))
    , clock_(clock)
    , context_(context)
{
}

QCoro::Task<std::variant<ConnectionService*, PhoneIntentError>> PhoneActions::reachablePhone()
{
    auto waiting = waitForPhone(hub_, true, clock_, &context_);
    const PhoneWait waited = co_await waiting;
    if (const auto* error = std::get_if<PhoneIntentError>(&waited))
        co_return *error;
    ConnectionService* hub = std::get<ConnectionService*>(waited);
    // The wait can end with a hub whose phone is not reachable, so that is checked separately.
    if (!hub->state().isReachable.peek())
        co_return PhoneIntentError::notConnected;
    co_return hub;
}

QCoro::Task<PhoneActionResult> PhoneActions::ringPhone()
{
    auto finding = reachablePhone();
    const auto found = co_await finding;
    if (const auto* error = std::get_if<PhoneIntentError>(&found))
        co_return *error;
    auto ringing = std::get<ConnectionService*>(found)->phone().command(device_command::RingPhone {});
    co_await ringing;
    co_return said(QCoreApplication::translate("PhoneActions", "Ringing your phone."));
}

// The text is taken by value: the coroutine keeps its own copy while suspended, after the caller's
// may be gone.
QCoro::Task<PhoneActionResult> PhoneActions::sendToPhone(QString content)
{
    if (text::isBlank(content))
        co_return PhoneIntentError::nothingToSend;
    if (bus_limits::textTooLong(content))
        co_return PhoneIntentError::tooLong;
    auto finding = reachablePhone();
    const auto found = co_await finding;
    if (const auto* error = std::get_if<PhoneIntentError>(&found))
        co_return *error;
    auto sending = std::get<ConnectionService*>(found)->sendToPhone(content);
    const std::optional<bool> sent = co_await sending;
    // Three outcomes: no value means there was nothing to send, false that it did not get to the
    // phone, true that it was sent.
    if (!sent)
        co_return PhoneIntentError::nothingToSend;
    if (!*sent)
        co_return PhoneIntentError::notConnected;
    co_return said(QCoreApplication::translate("PhoneActions", "Sent to your phone."));
}

QCoro::Task<PhoneActionResult> PhoneActions::copyToPhoneClipboard(QString text)
{
    if (text::isBlank(text))
        co_return PhoneIntentError::nothingToSend;
    if (bus_limits::textTooLong(text))
        co_return PhoneIntentError::tooLong;
    auto finding = reachablePhone();
    const auto found = co_await finding;
    if (const auto* error = std::get_if<PhoneIntentError>(&found))
        co_return *error;
    auto copying = std::get<ConnectionService*>(found)->copyToPhoneClipboard(text);
    // A plain yes or no here, unlike the optional that sendToPhone awaits.
    if (!co_await copying)
        co_return PhoneIntentError::notConnected;
    co_return said(QCoreApplication::translate("PhoneActions", "Copied to your phone's clipboard."));
}

QCoro::Task<PhoneActionResult> PhoneActions::sendTextMessage(QString recipient, QString message)
{
    if (text::isBlank(message))
        co_return PhoneIntentError::nothingToSend;
    if (bus_limits::textTooLong(message))
        co_return PhoneIntentError::tooLong;
    // The length is tested first, so an over-long recipient is refused before it is trimmed and
    // examined.
    if (recipient.size() > bus_limits::maxRecipientCharacters || !isMessageableAddress(text::trimmed(recipient)))
        co_return PhoneIntentError::badRecipient;
    auto finding = reachablePhone();
    const auto found = co_await finding;
    if (const auto* error = std::get_if<PhoneIntentError>(&found))
        co_return *error;
    auto sending = std::get<ConnectionService*>(found)->sendText(message, recipient);
    const std::optional<bool> sent = co_await sending;
    // No value here speaks of the recipient, not of an empty text as in sendToPhone: the message
    // was already found not blank above.
    if (!sent)
        co_return PhoneIntentError::badRecipient;
    if (!*sent)
        co_return PhoneIntentError::notConnected;
    co_return said(QCoreApplication::translate("PhoneActions", "Message sent."));
}

QCoro::Task<PhoneActionResult> PhoneActions::phoneBattery()
{
    auto finding = reachablePhone();
    const auto found = co_await finding;
    if (const auto* error = std::get_if<PhoneIntentError>(&found))
        co_return *error;
    const std::optional<DeviceStatus>& device = std::get<ConnectionService*>(found)->state().connectedDevice.peek();
    // A connected phone that has not reported its battery gets the same error as no phone, so no
    // made-up percentage is told.
    if (!device || !device->hasBatteryReport)
        co_return PhoneIntentError::notConnected;
    const QString dialog = device->isCharging
        ? QCoreApplication::translate("PhoneActions", "Your phone's battery is at %1% and charging.")
        : QCoreApplication::translate("PhoneActions", "Your phone's battery is at %1%.");
    // The level goes out twice, in the sentence and as a number: at 80 and charging, "Your phone's
    // battery is at 80% and charging." and 80.
    co_return PhoneActionAnswer {dialog.arg(device->batteryPercent), int(device->batteryPercent)};
}

} // namespace nimbrel
