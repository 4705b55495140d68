#pragma once

#include "base/Clock.h"
#include "hub/PhoneIntentError.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <functional>
#include <variant>

namespace nimbrel {

class ConnectionService;

using PhoneWait = std::variant<ConnectionService*, PhoneIntentError>;

// Waits at most 15 s until `service` gives a hub with a paired phone (and,
// when asked, a reachable one), woken by the hub's own changes rather than by
// looking again and again. After 15 s a paired but unreachable phone still
// gives the hub; no paired phone gives notPaired. The hub comes through
// `service`, which the app supplies, so nothing here reaches for a handle of
// the whole process. The wait dies with `context`.
QCoro::Task<PhoneWait> waitForPhone(std::function<ConnectionService*()> service, bool requireReachable, Clock& clock,
                                    QObject* context);

} // namespace nimbrel
