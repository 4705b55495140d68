/*
 * Turns what a device announces about itself into the types discovery works with, refusing this
 * computer's own id and ids that fail the validity check. An mDNS TXT record first becomes an
 * identity body, and an identity body then becomes the device to show. Neither function keeps
 * state, and an empty result means the announcement is to be ignored.
 */
#include "network/DiscoveredPhone.h"

#include "base/Text.h"
#include "model/DeviceId.h"
#include "protocol/LocalIdentity.h"

#include <QCoreApplication>

namespace nimbrel {

std::optional<DiscoveredDevice> discoveredDevice(const IdentityBody& identity, const QString& ownDeviceId)
{
    if (identity.deviceId == ownDeviceId || !isValidDeviceId(identity.deviceId))
        return std::nullopt;
    QString maker;
    if (identity.deviceType == u"phone")
        maker = QCoreApplication::translate("DiscoveredPhone", "Phone");
    else if (identity.deviceType == u"tablet")
        maker = QCoreApplication::translate("DiscoveredPhone", "Tablet");
    else
        return std::nullopt;
    const std::optional<QString> name = LocalIdentity::sanitizedDeviceName(identity.deviceName);
    if (!name)
        return std::nullopt;
    return DiscoveredDevice {identity.deviceId, *name, maker};
}

std::optional<IdentityBody> identityFromTxtRecord(const QHash<QString, QString>& txt, const QString& serviceName,
                                                  qint64 tcpPort, const QString& ownDeviceId)
{
    // The service name stands in when the key is absent; an "id" that is present but invalid is
    // refused below, not replaced.
    const QString deviceId = txt.value(QStringLiteral("id"), serviceName);
    if (!isValidDeviceId(deviceId) || deviceId == ownDeviceId || txt.isEmpty())
        return std::nullopt;
    const std::optional<qint64> protocol = text::decimalInteger(txt.value(QStringLiteral("protocol")));
    if (!protocol)
        return std::nullopt;
    // The values are matched by position, with the port seventh, so their order has to follow
    // IdentityBody.
    return IdentityBody {
        deviceId, txt.value(QStringLiteral("name")), txt.value(QStringLiteral("type")), *protocol, {}, {}, tcpPort, {},
        {}};
}

} // namespace nimbrel
