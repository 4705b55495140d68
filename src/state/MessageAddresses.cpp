#include "state/MessageAddresses.h"

#include "model/ContactDirectory.h"

namespace nimbrel {

QStringList distinctAddresses(const std::optional<QList<SMSAddress>>& addresses)
{
    QStringList distinct;
    if (!addresses)
        return distinct;
    for (const SMSAddress& address : *addresses) {
        if (!address.address.isEmpty())
            distinct.append(address.address);
    }
    // Most threads have one address; groups have a handful, so a scan beats a set.
    if (distinct.size() < 2)
        return distinct;
    QStringList normalized;
    for (auto it = distinct.begin(); it != distinct.end();) {
        const QString number = normalizePhoneNumber(*it);
        if (normalized.contains(number)) {
            it = distinct.erase(it);
        } else {
            normalized.append(number);
            ++it;
        }
    }
    return distinct;
}

} // namespace nimbrel
