/*
 * Starts the new instance and then waits for one of two ends: the lost bus name, which quits, or
 * the deadline, which keeps this instance running. The timer handle doubles as the waiting flag,
 * so both ends clear it.
 */
#include "app/Relaunch.h"

#include "base/Log.h"

namespace nimbrel {

Relaunch::Relaunch(Clock& clock, Actions actions, QObject* parent)
    : QObject(parent)
    , clock_(clock)
    , actions_(std::move(actions))
{
}

void Relaunch::start()
{
    // A second request during the wait would start yet another instance.
    if (waiting_)
        return;
    if (!actions_.startNewInstance()) {
        qCWarning(logShell) << "the new instance could not be started";
        actions_.tellNotRestarted();
        return;
    }
    waiting_ = clock_.schedule(arrivalDeadline, this, [this] { gaveUp(); });
}

void Relaunch::nameLost()
{
    // Dropped before quitting, so the deadline cannot report a failure after a handover that
    // worked.
    waiting_.reset();
    actions_.quit();
}

void Relaunch::gaveUp()
{
    waiting_.reset();
    qCWarning(logShell) << "the new instance did not take over; staying";
    actions_.tellNotRestarted();
}

} // namespace nimbrel
