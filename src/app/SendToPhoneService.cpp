/*
 * Takes a bus call with files or text and passes them to the hub once the wait for a phone is
 * over. The slot delays the reply and starts one coroutine, which awaits send and turns its
 * outcome into an empty reply or a named error. The hub is looked up through a function each time,
 * because it may not exist yet or may change during the wait.
 */
#include "app/SendToPhoneService.h"

#include "app/BusLimits.h"
#include "hub/ConnectionService.h"
#include "hub/WaitForPhone.h"
#include "model/BusNames.h"

#include <QCoreApplication>

namespace nimbrel {

SendToPhoneService::SendToPhoneService(QObject* face, QDBusConnection bus, Clock& clock,
                                       std::function<ConnectionService*()> hub)
    : QDBusAbstractAdaptor(face)
    , bus_(std::move(bus))
    , clock_(clock)
    , hub_(std::move(hub))
{
}

// Gives the bare name; answer puts the bus prefix in front of it.
QString SendToPhoneService::errorName(Failure failure)
{
    switch (failure) {
    case Failure::nothingToSend:
        return QStringLiteral("NothingToSend");
    case Failure::tooLong:
        return QStringLiteral("TooLong");
    case Failure::notReady:
        return QStringLiteral("NotReady");
    case Failure::notPaired:
        return QStringLiteral("NotPaired");
    }
    return {};
}

QString SendToPhoneService::failureText(Failure failure)
{
    switch (failure) {
    case Failure::nothingToSend:
        return QCoreApplication::translate("SendToPhone", "There was no file, text, or link to send to your phone.");
    case Failure::tooLong:
        return QCoreApplication::translate("SendToPhone", "That's too much to send to your phone at once.");
    case Failure::notReady:
        return QCoreApplication::translate("SendToPhone", "Nimbrel isn't ready yet - try again in a moment.");
    case Failure::notPaired:
        // Shares the wording of the scripting actions, so the same trouble reads alike on both
        // interfaces.
        return phoneIntentErrorText(PhoneIntentError::notPaired);
    }
    return {};
}

// Checks run from cheap to slow: size limits first, then whether there is anything to send, then
// whether a hub exists. Only input that passes all three makes the caller wait for a phone.
QCoro::Task<std::optional<SendToPhoneService::Failure>> SendToPhoneService::send(QStringList files, QString text)
{
    if (bus_limits::filesTooMany(files) || bus_limits::textTooLong(text))
        co_return Failure::tooLong;
    const std::optional<SendToPhonePayload> payload = sendToPhonePayload(files, text);
    if (!payload)
        co_return Failure::nothingToSend;
    if (!hub_())
        co_return Failure::notReady;
    // A pairing being restored at start counts; an unpaired program refuses.
    auto waiting = waitForPhone(hub_, false, clock_, this);
    const PhoneWait waited = co_await waiting;
    // Asked again after the suspension: the pointer seen before the wait may no longer be the
    // current hub.
    ConnectionService* hub = hub_();
    if (!hub)
        co_return Failure::notReady;
    // The hub also tells the user, as for any send without a phone.
    if (const auto* urls = std::get_if<QList<QUrl>>(&*payload))
        hub->sendFiles(*urls);
    else
        hub->shareText(std::get<QString>(*payload));
    // Whatever error the wait gave, the caller hears notPaired.
    if (std::holds_alternative<PhoneIntentError>(waited))
        co_return Failure::notPaired;
    co_return std::nullopt;
}

// The parameters are copies held in the coroutine's frame, since the slot's references end when it
// returns to the event loop.
QCoro::Task<> SendToPhoneService::answer(QDBusMessage call, QStringList files, QString text)
{
    auto sending = send(std::move(files), std::move(text));
    const std::optional<Failure> failure = co_await sending;
    if (!failure) {
        bus_.send(call.createReply());
        co_return;
    }
    bus_.send(call.createErrorReply(bus_names::errorPrefix + errorName(*failure), failureText(*failure)));
}

void SendToPhoneService::SendToPhone(const QStringList& files, const QString& text, const QDBusMessage& call)
{
    call.setDelayedReply(true);
    answer(call, files, text);
}

} // namespace nimbrel
