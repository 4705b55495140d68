/*
 * Turns the phone's answer to an SFTP request into a usable login or the first reason why there is
 * none. The checks run in a fixed order: reported error, host, port, credentials, then shared
 * folders. Folders get display names, and one may be picked as the photo folder. Hosts are judged
 * by their text, without a name lookup.
 */
#include "protocol/SFTPResolvedMount.h"

#include "base/Text.h"

#include <QHostAddress>

namespace nimbrel {

namespace {

// Folds absent text and text that trims to nothing into one case, so callers need only test for a
// value.
std::optional<QString> trimmedNonEmpty(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    QString trimmed = text::trimmed(*value);
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(std::move(trimmed));
}

bool isPrivateIPv4(const QString& host)
{
    const QStringList parts = host.split(u'.');
    if (parts.size() != 4)
        return false;
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int number = parts[i].toInt(&ok);
        // Plain form only: no sign, no leading zero, no space.
        if (!ok || number < 0 || number > 255 || parts[i] != QString::number(number))
            return false;
        numbers[i] = number;
    }
    const int a = numbers[0];
    const int b = numbers[1];
    return a == 10 || a == 127 || (a == 169 && b == 254) || (a == 172 && b >= 16 && b <= 31) || (a == 192 && b == 168);
}

bool isLocalIPv6(const QString& host)
{
    // Only a real address: a name that merely begins like one is not.
    if (QHostAddress(host).protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const QString lower = host.toLower();
    if (lower == u"::1")
        return true;
    for (const char16_t* prefix : {u"fc", u"fd", u"fe8", u"fe9", u"fea", u"feb"}) {
        if (lower.startsWith(QStringView(prefix)))
            return true;
    }
    return false;
}

// The last non-empty component, or the path itself when it is all slashes.
QString nameFromPath(const QString& path)
{
    const QStringList components = path.split(u'/', Qt::SkipEmptyParts);
    return components.isEmpty() ? path : components.last();
}

} // namespace

SFTPMountResolution SFTPResolvedMount::resolve(const SFTPMountBody& body, const std::optional<QString>& pairedAddress)
{
    if (const auto message = trimmedNonEmpty(body.errorMessage))
        return sftp_mount_error::PhoneReported {*message};

    // The paired address is taken without the local-network test, which applies only to the
    // address the phone reports about itself.
    std::optional<QString> host = trimmedNonEmpty(pairedAddress);
    if (!host) {
        const auto ip = trimmedNonEmpty(body.ip);
        if (ip && isLocalNetworkHost(*ip))
            host = ip;
    }
    if (!host)
        return sftp_mount_error::NoReachableHost {};

    // The port is compared at its full 64-bit width, so 67275 is refused instead of wrapping to
    // 1739 in 16 bits.
    if (!body.port || !payloadPorts.contains(*body.port))
        return sftp_mount_error::InvalidPort {body.port};
    if (!body.user || body.user->isEmpty() || !body.password || body.password->isEmpty())
        return sftp_mount_error::MissingCredentials {};

    QList<SFTPRoot> shared = rootsFrom(body);
    if (shared.isEmpty())
        return sftp_mount_error::NoRoots {};
    // The photo folder must be picked before shared is moved into the result.
    std::optional<SFTPRoot> photos = photosRootIn(shared);
    return SFTPResolvedMount {*host, *body.port, *body.user, *body.password, std::move(shared), std::move(photos)};
}

bool SFTPResolvedMount::isLocalNetworkHost(const QString& host)
{
    // A zone suffix is cut off first, so "fe80::1%wlan0" is judged as "fe80::1".
    const QString address = host.section(u'%', 0, 0);
    return address.contains(u':') ? isLocalIPv6(address) : isPrivateIPv4(address);
}

QList<SFTPRoot> SFTPResolvedMount::rootsFrom(const SFTPMountBody& body)
{
    QList<SFTPRoot> result;
    // A non-empty multiPaths wins over path, even if its entries are all empty strings and no root
    // results.
    if (body.multiPaths && !body.multiPaths->isEmpty()) {
        const QStringList& paths = *body.multiPaths;
        for (qsizetype n = 0; n < paths.size(); ++n) {
            if (paths[n].isEmpty())
                continue;
            // Names pair with paths by index, so a skipped path still uses up its name. When
            // pathNames is too short, value(n) gives an empty string and "/storage/DCIM" is shown
            // as "DCIM".
            const QString given = body.pathNames ? text::trimmed(body.pathNames->value(n)) : QString();
            result.append(SFTPRoot {paths[n], given.isEmpty() ? nameFromPath(paths[n]) : given});
        }
        return result;
    }
    if (body.path && !body.path->isEmpty())
        result.append(SFTPRoot {*body.path, nameFromPath(*body.path)});
    return result;
}

std::optional<SFTPRoot> SFTPResolvedMount::photosRootIn(const QList<SFTPRoot>& roots)
{
    using Test = bool (*)(const SFTPRoot&);
    // The two path tests are case-sensitive; the name test is not.
    const Test passes[] = {
        [](const SFTPRoot& root) { return root.path.endsWith(u"/DCIM/Camera") || root.path == u"DCIM/Camera"; },
        [](const SFTPRoot& root) {
            return root.path.contains(u"/DCIM/") || root.path.endsWith(u"/DCIM") || root.path == u"DCIM";
        },
        [](const SFTPRoot& root) {
            const QString name = root.name.toLower();
            return name.contains(u"camera") || name.contains(u"dcim") || name.contains(u"photo");
        },
    };
    // Each pass tries the roots in the phone's order before a weaker test gets a turn, so a later
    // "/x/DCIM/Camera" beats an earlier "/x/DCIM".
    for (const Test matches : passes) {
        for (const SFTPRoot& root : roots) {
            if (matches(root))
                return root;
        }
    }
    return std::nullopt;
}

QString SFTPResolvedMount::description() const
{
    return QStringLiteral("SFTPResolvedMount(host: ") + host + QStringLiteral(", port: ") + QString::number(port)
        + QStringLiteral(", user: ") + user + QStringLiteral(", password: <redacted>, roots: ")
        + QString::number(roots.size()) + QStringLiteral(", photosRoot: ")
        + (photosRoot ? photosRoot->name : QStringLiteral("nil")) + u')';
}

QDebug operator<<(QDebug debug, const SFTPResolvedMount& mount)
{
    // Restores the caller's stream settings on return; otherwise noquote would affect whatever is
    // printed next.
    QDebugStateSaver saver(debug);
    debug.noquote() << mount.description();
    return debug;
}

} // namespace nimbrel
