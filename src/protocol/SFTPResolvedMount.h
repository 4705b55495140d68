#pragma once

#include "protocol/PayloadLimits.h"

#include "protocol/SFTPBodies.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace nimbrel {

// One folder that the phone's server shares.
struct SFTPRoot {
    QString path; // exactly as the phone sent it
    QString name; // for display
    friend bool operator==(const SFTPRoot&, const SFTPRoot&) = default;
};

namespace sftp_mount_error {
struct PhoneReported { QString message; friend bool operator==(const PhoneReported&, const PhoneReported&) = default; };
struct InvalidPort {
    std::optional<qint64> port; // as read, absent when there was none
    friend bool operator==(const InvalidPort&, const InvalidPort&) = default;
};
struct NoReachableHost { friend bool operator==(const NoReachableHost&, const NoReachableHost&) = default; };
struct MissingCredentials { friend bool operator==(const MissingCredentials&, const MissingCredentials&) = default; };
struct NoRoots { friend bool operator==(const NoRoots&, const NoRoots&) = default; };
} // namespace sftp_mount_error

// Why an answer gives no mount.
using SFTPMountError = std::variant<sftp_mount_error::PhoneReported, sftp_mount_error::InvalidPort,
                                    sftp_mount_error::NoReachableHost, sftp_mount_error::MissingCredentials,
                                    sftp_mount_error::NoRoots>;

struct SFTPResolvedMount;
using SFTPMountResolution = std::variant<SFTPResolvedMount, SFTPMountError>;

// A usable login to the phone's SFTP server.
struct SFTPResolvedMount {
    QString host;
    qint64 port = 0;
    QString user;
    QString password;
    QList<SFTPRoot> roots; // never empty, in the phone's order
    std::optional<SFTPRoot> photosRoot;

    friend bool operator==(const SFTPResolvedMount&, const SFTPResolvedMount&) = default;

    // The host is the control link's address; the phone's own "ip" is used only
    // when no such address is known, and then only on the local network.
    static SFTPMountResolution resolve(const SFTPMountBody& body, const std::optional<QString>& pairedAddress);

    static bool isLocalNetworkHost(const QString& host);
    static QList<SFTPRoot> rootsFrom(const SFTPMountBody& body);
    // The root most likely to hold the camera's photos.
    static std::optional<SFTPRoot> photosRootIn(const QList<SFTPRoot>& roots);

    // For logs: the password never shows.
    QString description() const;
};

QDebug operator<<(QDebug debug, const SFTPResolvedMount& mount);

} // namespace nimbrel
