#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

class Settings;

// The phone's leaf certificate, pinned by device id: the only trust there is.
class CertificatePinStore {
public:
    explicit CertificatePinStore(Settings& settings)
        : settings_(settings) {}

    std::optional<QByteArray> pinnedCertificate(const QString& deviceId) const;
    void pin(const QByteArray& der, const QString& deviceId);
    void removePin(const QString& deviceId);
    // Ids of every stored pin that are valid device ids, ascending.
    QStringList allPinnedDeviceIds() const;

private:
    Settings& settings_;
};

// Which phone this computer is paired with, and the name to show for it.
class PairedDeviceStore {
public:
    struct Device {
        QString id;
        QString name;
        friend bool operator==(const Device&, const Device&) = default;
    };

    explicit PairedDeviceStore(Settings& settings)
        : settings_(settings) {}

    std::optional<Device> storedDevice() const;
    // The pairing to restore at start-up; a pairing is restored only with its pin.
    std::optional<Device> load(const CertificatePinStore& pins);
    void save(const QString& id, const QString& name);
    void clear();

private:
    Settings& settings_;
};

} // namespace nimbrel
