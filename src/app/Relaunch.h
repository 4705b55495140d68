#pragma once

#include "base/Clock.h"

#include <QObject>

#include <chrono>
#include <functional>

namespace nimbrel {

// Hands the program over to a new instance of itself, which reads
// "transportPreference" afresh. This instance quits only once the new one has
// taken the bus name from it; when none arrives in time (or none could be
// started), it stays and tells the user, and the choice waits for the next start.
class Relaunch : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds arrivalDeadline {20};

    struct Actions {
        std::function<bool()> startNewInstance; // false when it could not be started
        std::function<void()> quit;
        std::function<void()> tellNotRestarted;
    };

    Relaunch(Clock& clock, Actions actions, QObject* parent = nullptr);

    void start();
    bool isWaiting() const { return waiting_ != nullptr; }
    // The bus name went to another instance: this one is done.
    void nameLost();

private:
    void gaveUp();

    Clock& clock_;
    Actions actions_;
    ClockTimerHandle waiting_;
};

} // namespace nimbrel
