/*
 * Answers the scripting calls that arrive on the bus. Each slot marks its call as delayed, starts
 * the matching action and hands it to one shared coroutine, which waits for the result and sends
 * either a reply or an error. A slot's own return value therefore reaches nobody. The slots share
 * no state per call, so several calls may be pending at once and finish in any order.
 */
#include "app/PhoneActionsAdaptor.h"

#include "model/BusNames.h"

namespace nimbrel {

namespace {

// Builds the full D-Bus error name: tooLong, for example, gives the prefix followed by TooLong.
// Scripts match on these names, so changing one breaks them.
QString errorName(PhoneIntentError error)
{
    switch (error) {
    case PhoneIntentError::notPaired:
        return bus_names::errorPrefix + QStringLiteral("NotPaired");
    case PhoneIntentError::notConnected:
        return bus_names::errorPrefix + QStringLiteral("NotConnected");
    case PhoneIntentError::nothingToSend:
        return bus_names::errorPrefix + QStringLiteral("NothingToSend");
    case PhoneIntentError::badRecipient:
        return bus_names::errorPrefix + QStringLiteral("BadRecipient");
    case PhoneIntentError::tooLong:
        return bus_names::errorPrefix + QStringLiteral("TooLong");
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new one is left out.
    return bus_names::errorPrefix + QStringLiteral("NotConnected");
}

} // namespace

PhoneActionsAdaptor::PhoneActionsAdaptor(QObject* face, PhoneActions& actions, QDBusConnection bus)
    : QDBusAbstractAdaptor(face)
    , actions_(actions)
    , bus_(std::move(bus))
{
}

QDBusMessage PhoneActionsAdaptor::errorReply(const QDBusMessage& call, PhoneIntentError error)
{
    return call.createErrorReply(errorName(error), phoneIntentErrorText(error));
}

// Takes the call and the task by value: both are kept in the coroutine's frame and outlive the
// slot that started it. The slots drop the returned task, which does not stop a QCoro coroutine.
QCoro::Task<> PhoneActionsAdaptor::answer(QDBusMessage call, QCoro::Task<PhoneActionResult> action, bool withPercent)
{
    const PhoneActionResult result = co_await action;
    if (const auto* error = std::get_if<PhoneIntentError>(&result)) {
        bus_.send(errorReply(call, *error));
        co_return;
    }
    const auto& answered = std::get<PhoneActionAnswer>(result);
    QVariantList values;
    // The percentage goes before the text because the slot's return value comes first in the D-Bus
    // signature and its out parameter second. An answer without a percentage sends 0.
    if (withPercent)
        values.append(answered.percent.value_or(0));
    values.append(answered.dialog);
    bus_.send(call.createReply(values));
}

QString PhoneActionsAdaptor::RingPhone(const QDBusMessage& call)
{
    call.setDelayedReply(true);
    answer(call, actions_.ringPhone(), false);
    return {};
}

QString PhoneActionsAdaptor::SendToPhone(const QString& content, const QDBusMessage& call)
{
    call.setDelayedReply(true);
    answer(call, actions_.sendToPhone(content), false);
    return {};
}

QString PhoneActionsAdaptor::CopyToPhoneClipboard(const QString& text, const QDBusMessage& call)
{
    call.setDelayedReply(true);
    answer(call, actions_.copyToPhoneClipboard(text), false);
    return {};
}

QString PhoneActionsAdaptor::SendTextMessage(const QString& recipient, const QString& message, const QDBusMessage& call)
{
    call.setDelayedReply(true);
    answer(call, actions_.sendTextMessage(recipient, message), false);
    return {};
}

int PhoneActionsAdaptor::GetPhoneBattery(const QDBusMessage& call, QString&)
{
    // The 0 returned below and the untouched out parameter are not sent; they only give the slot
    // its signature of an integer and a string.
    call.setDelayedReply(true);
    answer(call, actions_.phoneBattery(), true);
    return 0;
}

} // namespace nimbrel
