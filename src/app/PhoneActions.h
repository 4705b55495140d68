#pragma once

#include "base/Clock.h"
#include "hub/PhoneIntentError.h"

#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <variant>

namespace nimbrel {

class ConnectionService;

// What a scripting action answers: the short text a script shows or speaks,
// and for the battery also the percentage.
struct PhoneActionAnswer {
    QString dialog;
    std::optional<int> percent;

    friend bool operator==(const PhoneActionAnswer&, const PhoneActionAnswer&) = default;
};
using PhoneActionResult = std::variant<PhoneActionAnswer, PhoneIntentError>;

// The five actions other programs run on the phone. Each checks its inputs
// first, then waits for the phone (at most 15 s, woken by the hub's changes),
// then asks the hub. They keep no state; several may run at once.
class PhoneActions {
public:
    // `hub` may answer null while the program has no hub yet.
    PhoneActions(std::function<ConnectionService*()> hub, Clock& clock, QObject& context);

    QCoro::Task<PhoneActionResult> ringPhone();
    QCoro::Task<PhoneActionResult> sendToPhone(QString content);
    QCoro::Task<PhoneActionResult> copyToPhoneClipboard(QString text);
    QCoro::Task<PhoneActionResult> sendTextMessage(QString recipient, QString message);
    QCoro::Task<PhoneActionResult> phoneBattery();

private:
    // The hub of a paired, reachable phone, or why there is none.
    QCoro::Task<std::variant<ConnectionService*, PhoneIntentError>> reachablePhone();

    std::function<ConnectionService*()> hub_;
    Clock& clock_;
    QObject& context_;
};

} // namespace nimbrel
