#include "base/StoredJson.h"

namespace nimbrel::storedJson {

QJsonArray fromStringSet(const QSet<QString>& strings)
{
    QJsonArray array;
    for (const QString& string : strings)
        array.append(string);
    return array;
}

std::optional<QSet<QString>> toStringSet(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QSet<QString> strings;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        strings.insert(element.toString());
    }
    return strings;
}

} // namespace nimbrel::storedJson
