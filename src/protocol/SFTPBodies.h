#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace nimbrel {

// The body of "kdeconnect.sftp.request": ask the phone to start its SFTP server.
struct SFTPRequestBody {
    static constexpr QStringView packetType = u"kdeconnect.sftp.request";

    bool startBrowsing = true;

    friend bool operator==(const SFTPRequestBody&, const SFTPRequestBody&) = default;

    static std::optional<SFTPRequestBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

// The body of "kdeconnect.sftp": where the phone's server listens and how to
// log in for this session, or why it refused. A malformed field reads as absent.
struct SFTPMountBody {
    static constexpr QStringView packetType = u"kdeconnect.sftp";

    std::optional<QString> ip; // the phone's own idea of its address; may be the wrong interface
    std::optional<qint64> port;
    std::optional<QString> user;
    std::optional<QString> password; // new at every request; never logged
    std::optional<QString> path;
    std::optional<QStringList> multiPaths;
    std::optional<QStringList> pathNames; // the n-th names the n-th of multiPaths
    std::optional<QString> errorMessage;

    friend bool operator==(const SFTPMountBody&, const SFTPMountBody&) = default;

    static std::optional<SFTPMountBody> decode(const QJsonObject& body);
    QJsonObject toJson() const;
};

} // namespace nimbrel
