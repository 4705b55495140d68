#pragma once

#include "hub/HubContext.h"

#include <functional>
#include <optional>

namespace nimbrel {

// The paired phone's small files (its known-senders log and photo import
// mark), read and written on the worker. A load that comes back after the
// phone changed is dropped.
class DeviceFiles {
public:
    DeviceFiles(HubContext& hub, std::optional<QString> knownSenderDirectory);

    // Starts loading both files of the phone; a missing or unreadable log is
    // replaced by a fresh one, saved at once. In the demo nothing is read.
    void loadFor(const QString& deviceId);
    void saveKnownSenders(const KnownSenderLog& log, const QString& deviceId);
    void saveImportMark(const PhotoImportMark& mark, const QString& deviceId);

    // Runs when a loaded log has been stored.
    std::function<void()> onKnownSendersLoaded;

private:
    QCoro::Task<> load(QString deviceId, quint64 generation);

    HubContext& hub_;
    std::optional<QString> knownSenderDirectory_;
};

} // namespace nimbrel
