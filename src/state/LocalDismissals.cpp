#include "state/DeviceFeatureState.h"

namespace nimbrel {

// None of these tells the phone; its next report may bring a call back.

std::optional<TelephonyState> DeviceFeatureState::dismissCurrentCall()
{
    if (!telephony.currentCall)
        return std::nullopt;
    telephony.currentCall.reset();
    return telephony;
}

std::optional<TelephonyState> DeviceFeatureState::dismissMissedCall(const QString& id)
{
    if (telephony.missedCalls.removeIf([&](const CallEvent& call) { return call.id == id; }) == 0)
        return std::nullopt;
    return telephony;
}

std::optional<QList<FileTransfer>> DeviceFeatureState::removeReceivedFile(const QString& id)
{
    if (receivedFiles.removeIf([&](const FileTransfer& file) { return file.id == id; }) == 0)
        return std::nullopt;
    return receivedFiles;
}

} // namespace nimbrel
