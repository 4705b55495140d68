#pragma once

#include <QObject>

#include <functional>

namespace nimbrel {

class Clock;

// Runs `focus` on the next turn of the event loop and again 0.15 s later
// on `clock`, so a field that has only just appeared takes the focus once
// it is really there. Neither run comes after `owner` is gone.
void scheduleFocusTwice(QObject* owner, Clock& clock, std::function<void()> focus);

} // namespace nimbrel
