/*
 * Builds a ConnectionService over the transport it is given, activates it at once and answers
 * yes-or-no questions from its state. The answers about notifications and calls are no whenever
 * the phone is unreachable, whatever the hub still holds.
 */
#include "StandInHub.h"

#include "hub/ConnectionService.h"

namespace nimbrel::testing {

StandInHub::StandInHub(DeviceTransport& transport, Clock& clock, Settings& settings, AppFolders folders)
    : hub_(std::make_unique<ConnectionService>(ConnectionService::Collaborators {
          .transport = transport, .clock = clock, .settings = settings, .folders = std::move(folders)}))
{
    hub_->activate();
}

// Defined here because the unique_ptr needs the complete ConnectionService to delete it, and the
// header only declares that class.
StandInHub::~StandInHub() = default;

bool StandInHub::reachable() const
{
    return hub_->state().isReachable.peek();
}

bool StandInHub::listsNotifications() const
{
    return hub_->state().isReachable.peek() && !hub_->visibleNotifications().isEmpty();
}

bool StandInHub::ringing() const
{
    return hub_->state().isReachable.peek() && hub_->state().telephony.peek().currentCall.has_value();
}

} // namespace nimbrel::testing
