#include "StandInNimbrel.h"

#include <utility>

#include "model/BusNames.h"
#include "support/Waiting.h"

#include <QDBusPendingCallWatcher>

namespace nimbrel::testing {

StandInNimbrel::StandInNimbrel(const QString& busAddress)
    : bus_(QDBusConnection::connectToBus(busAddress, QStringLiteral("stand-in-nimbrel-%1").arg(quintptr(this))))
{
    new StandInServices(this);
    new StandInSettle(this);
    owned_ = bus_.isConnected() && bus_.registerObject(bus_names::path, this) && bus_.registerService(bus_names::service);
}

StandInNimbrel::~StandInNimbrel()
{
    QDBusConnection::disconnectFromBus(bus_.name());
}

void StandInNimbrel::take(const QStringList& files, const QString& text, const QDBusMessage& call)
{
    calls_.push_back({files, text});
    call.setDelayedReply(true);
    switch (answer_) {
    case Answer::sent:
        bus_.send(call.createReply());
        break;
    case Answer::error:
        bus_.send(call.createErrorReply(bus_names::errorPrefix + error_.name, error_.message));
        break;
    case Answer::silent:
        unanswered_.push_back(call);
        break;
    }
}

void StandInNimbrel::takeHeldCalls()
{
    for (const QDBusMessage& call : std::exchange(unanswered_, {}))
        bus_.send(call.createReply());
}

bool settle(QDBusConnection& bus)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(bus_names::service, bus_names::path,
                                                             QStringLiteral("com.tolvane.Nimbrel.Test"),
                                                             QStringLiteral("Settle"));
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    bool answered = watcher.isFinished();
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, [&answered] { answered = true; });
    return spinUntil([&] { return answered; }, std::chrono::seconds(20)) && !watcher.isError();
}

} // namespace nimbrel::testing
