/*
 * Loads and saves a phone's known-sender log and import mark, with the file work on the worker and
 * loaded values put into the hub state. Saves are started and not waited for, and their results
 * are not looked at.
 */
#include "hub/DeviceFiles.h"

#include "state/KnownSendersFile.h"
#include "state/PhotoImportMarksFile.h"

namespace nimbrel {

namespace {
struct Loaded {
    KnownSenderLog log;
    PhotoImportMark mark;
};
} // namespace

DeviceFiles::DeviceFiles(HubContext& hub, std::optional<QString> knownSenderDirectory)
    : hub_(hub)
    , knownSenderDirectory_(std::move(knownSenderDirectory))
{
}

void DeviceFiles::loadFor(const QString& deviceId)
{
    if (hub_.isDemoTransport) {
        // Without a log, no senders are recorded in the demo either.
        hub_.state.knownSenders.set(std::nullopt);
        hub_.state.photoImportMark.set(PhotoImportMark {});
        return;
    }
    load(deviceId, hub_.state.pairingGeneration);
}

QCoro::Task<> DeviceFiles::load(QString deviceId, quint64 generation)
{
    // Local copies let the job capture values instead of this object's members.
    const auto senders = knownSenderDirectory_;
    const QString data = hub_.folders.data;
    const QDateTime now = hub_.clock.now();
    auto reading = hub_.worker.run<Loaded>([=] {
        std::optional<KnownSenderLog> log = KnownSendersFile::load(deviceId, senders);
        if (!log) {
            // A fresh log starts at the time the load began and holds no senders.
            log = KnownSenderLog {now, {}};
            KnownSendersFile::save(*log, deviceId, senders);
        }
        return Loaded {*log, PhotoImportMarksFile::load(deviceId, PhotoImportMarksFile::directory(data))};
    });
    const Loaded loaded = co_await reading;
    // A load begun in generation 4 is dropped if the number is 5 by now, so one phone's data never
    // lands in another's state.
    if (generation != hub_.state.pairingGeneration)
        co_return;
    hub_.state.photoImportMark.set(loaded.mark);
    hub_.state.knownSenders.set(loaded.log);
    // Called last, since the listener reads the log from the state.
    if (onKnownSendersLoaded)
        onKnownSendersLoaded();
}

void DeviceFiles::saveKnownSenders(const KnownSenderLog& log, const QString& deviceId)
{
    const auto senders = knownSenderDirectory_;
    // The log and id are captured by copy, so the caller's objects may go before the job runs.
    auto saving = hub_.worker.run<bool>([=] {
        KnownSendersFile::save(log, deviceId, senders);
        return true;
    });
}

void DeviceFiles::saveImportMark(const PhotoImportMark& mark, const QString& deviceId)
{
    if (hub_.isDemoTransport)
        return;
    const QString data = hub_.folders.data;
    auto saving = hub_.worker.run<bool>([=] {
        PhotoImportMarksFile::save(mark, deviceId, PhotoImportMarksFile::directory(data));
        return true;
    });
}

} // namespace nimbrel
