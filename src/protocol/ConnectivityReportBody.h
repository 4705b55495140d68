#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// One SIM's entry of a connectivity report.
struct SignalStrength {
    QString networkType;   // "5G", "LTE", "Unknown"...
    qint64 signalStrength = 0; // as reported; the phone state limits it to 0-4 bars

    friend bool operator==(const SignalStrength&, const SignalStrength&) = default;
};

// The body of "kdeconnect.connectivity_report": one entry per key the phone
// chooses (its SIM subscription ids). One bad entry fails the whole report.
struct ConnectivityReportBody {
    static constexpr QStringView packetType = u"kdeconnect.connectivity_report";

    QHash<QString, SignalStrength> signalStrengths;

    friend bool operator==(const ConnectivityReportBody&, const ConnectivityReportBody&) = default;

    static std::optional<ConnectivityReportBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
