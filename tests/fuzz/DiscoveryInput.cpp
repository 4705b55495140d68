// What anyone on the local network can send to discovery: an identity
// datagram, or a service's name and TXT strings (the first byte chooses).
#include "model/DeviceId.h"
#include "platform/linux/DnsTxtRecord.h"
#include "network/DiscoveredPhone.h"
#include "network/IdentityDatagram.h"

#include "FuzzSupport.h"

namespace {

const QString own = QStringLiteral("fedcba9876543210fedcba9876543210");

void checkDevice(const nimbrel::IdentityBody& identity)
{
    if (const auto device = nimbrel::discoveredDevice(identity, own)) {
        nimbrel::fuzz::require(nimbrel::isValidDeviceId(device->id) && device->id != own);
        nimbrel::fuzz::require(!device->name.isEmpty() && device->name.size() <= 2 * 32);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = nimbrel::fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (const auto identity = nimbrel::decodeIdentityDatagram(input))
            checkDevice(*identity);
        return 0;
    }
    // NUL-separated: the service name, then the TXT strings.
    QList<QByteArray> strings = input.split('\0');
    const QString serviceName = QString::fromUtf8(strings.takeFirst());
    const auto identity = nimbrel::identityFromTxtRecord(nimbrel::dnsTxtDictionary(strings), serviceName, 1716, own);
    if (identity) {
        nimbrel::fuzz::require(nimbrel::isValidDeviceId(identity->deviceId));
        checkDevice(*identity);
    }
    return 0;
}
