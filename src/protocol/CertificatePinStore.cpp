#include "protocol/CertificatePinStore.h"

#include "base/Settings.h"
#include "base/Text.h"
#include "model/DeviceId.h"

#include <algorithm>

namespace nimbrel {

namespace {
const QString pinPrefix = QStringLiteral("kdeconnect.pinnedCert.");
const QString pairedIdKey = QStringLiteral("kdeconnect.pairedDevice.id");
const QString pairedNameKey = QStringLiteral("kdeconnect.pairedDevice.name");
} // namespace

std::optional<QByteArray> CertificatePinStore::pinnedCertificate(const QString& deviceId) const
{
    return settings_.bytes(pinPrefix + deviceId);
}

void CertificatePinStore::pin(const QByteArray& der, const QString& deviceId)
{
    settings_.setBytes(pinPrefix + deviceId, der);
}

void CertificatePinStore::removePin(const QString& deviceId)
{
    settings_.remove(pinPrefix + deviceId);
}

QStringList CertificatePinStore::allPinnedDeviceIds() const
{
    QStringList ids;
    for (const QString& key : settings_.keys()) {
        if (key.startsWith(pinPrefix)) {
            const QString id = key.mid(pinPrefix.size());
            // A value edited into something else is no pin.
            if (isValidDeviceId(id) && pinnedCertificate(id))
                ids.append(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::optional<PairedDeviceStore::Device> PairedDeviceStore::storedDevice() const
{
    const auto id = settings_.text(pairedIdKey);
    if (!id || !isValidDeviceId(*id))
        return std::nullopt;
    const QString name = text::trimmed(settings_.text(pairedNameKey).value_or(QString()));
    return Device {*id, name.isEmpty() ? *id : name};
}

std::optional<PairedDeviceStore::Device> PairedDeviceStore::load(const CertificatePinStore& pins)
{
    if (const auto device = storedDevice()) {
        if (pins.pinnedCertificate(device->id))
            return device;
        clear();
        return std::nullopt;
    }
    const QStringList pinned = pins.allPinnedDeviceIds();
    if (pinned.size() != 1)
        return std::nullopt;
    save(pinned.front(), pinned.front());
    return Device {pinned.front(), pinned.front()};
}

void PairedDeviceStore::save(const QString& id, const QString& name)
{
    settings_.setText(pairedIdKey, id);
    settings_.setText(pairedNameKey, name);
}

void PairedDeviceStore::clear()
{
    settings_.remove(pairedIdKey);
    settings_.remove(pairedNameKey);
}

} // namespace nimbrel
