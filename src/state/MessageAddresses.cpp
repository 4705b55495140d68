#include "state/MessageAddresses.h"

#include "model/ContactDirectory.h"

#include <QSet>

namespace nimbrel {

QStringList distinctAddresses(const std::optional<QList<SMSAddress>>& addresses)
{
    QStringList distinct;
    if (!addresses)
        return distinct;
    QSet<QString> seen;
    for (const SMSAddress& address : *addresses) {
        if (address.address.isEmpty())
            continue;
        const QString normalized = normalizePhoneNumber(address.address);
        if (!seen.contains(normalized)) {
            seen.insert(normalized);
            distinct.append(address.address);
        }
    }
    return distinct;
}

} // namespace nimbrel
