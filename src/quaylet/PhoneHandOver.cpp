/*
 * Sends a payload over D-Bus and reports the outcome through a callback. The reply and a clock
 * timer race for that callback, which both reach through one shared holder; whichever comes first
 * empties it, and the other then finds nothing to call.
 */
#include "quaylet/PhoneHandOver.h"

#include "model/BusNames.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <climits>
#include <memory>

namespace nimbrel {

PhoneHandOver::PhoneHandOver(QDBusConnection bus, Clock& clock, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
    , clock_(clock)
{
}

QString PhoneHandOver::failureText(const QString& errorName, const QString& errorMessage)
{
    // An error from elsewhere on the bus, or one with a blank message, falls through to the
    // general sentence.
    if (errorName.startsWith(bus_names::errorPrefix) && !errorMessage.trimmed().isEmpty())
        return errorMessage;
    return QCoreApplication::translate("ShareViewController", "Couldn't reach Nimbrel.");
}

void PhoneHandOver::send(const QString& payload, std::function<void(std::optional<QString>)> answered)
{
    QDBusMessage call = QDBusMessage::createMethodCall(bus_names::service, bus_names::path,
                                                       bus_names::servicesInterface, QStringLiteral("SendToPhone"));
    call << QStringList {} << payload;
    // The time-out is the clock's, so the bus's own never comes first.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, INT_MAX), this);
    // Shared because both lambdas need the same callback. It is taken out before it is called, so
    // a reply that arrives after the time-out but before the watcher is deleted has no effect.
    auto once = std::make_shared<std::function<void(std::optional<QString>)>>(std::move(answered));
    auto timer = std::make_shared<ClockTimerHandle>();
    *timer = clock_.schedule(answerTimeout, watcher, [watcher, once] {
        if (auto answer = std::exchange(*once, nullptr))
            answer(failureText({}, {}));
        watcher->deleteLater();
    });
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, once, timer] {
        // Drops the timer first, so that it cannot fire for a call that already has its reply.
        timer->reset();
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        auto answer = std::exchange(*once, nullptr);
        if (!answer)
            return;
        if (reply.type() == QDBusMessage::ReplyMessage)
            answer(std::nullopt);
        else
            answer(failureText(reply.errorName(), reply.errorMessage()));
    });
}

} // namespace nimbrel
