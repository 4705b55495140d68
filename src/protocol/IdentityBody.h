#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace nimbrel {

struct LocalIdentity;

// The body of "kdeconnect.identity": who the sender is and what it speaks.
struct IdentityBody {
    QString deviceId;
    QString deviceName;
    QString deviceType;
    qint64 protocolVersion = 0;
    QStringList incomingCapabilities;
    QStringList outgoingCapabilities;
    std::optional<qint64> tcpPort;
    std::optional<QString> targetDeviceId;
    std::optional<qint64> targetProtocolVersion;

    friend bool operator==(const IdentityBody&, const IdentityBody&) = default;

    static constexpr qint64 ourProtocolVersion = 8;
    static constexpr qint64 announcedTcpPort = 1716;
    static const QStringList& ourIncomingCapabilities();
    static const QStringList& ourOutgoingCapabilities();

    // This computer's identity; the target is set only in the line that opens
    // a link dialled to a known phone.
    struct Target {
        QString deviceId;
        qint64 protocolVersion = 0;
    };
    static IdentityBody ofThisComputer(const LocalIdentity& identity, const std::optional<Target>& target = {});

    static std::optional<IdentityBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
