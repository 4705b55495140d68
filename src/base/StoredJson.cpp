/*
 * Converts between JSON values and the string sets and integers that stores keep; a mismatch gives
 * nothing, not a partial result.
 */
#include "base/StoredJson.h"

#include <QVariant>

#include <cmath>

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
        // One element of another type rejects the whole array, while an empty array gives an empty
        // set.
        if (!element.isString())
            return std::nullopt;
        strings.insert(element.toString());
    }
    return strings;
}

std::optional<qint64> toInteger(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Integers that fit are parsed as such; a double that is whole and in range counts too.
    const QVariant number = value.toVariant();
    // Taken before any conversion to double, which would turn 9007199254740993 into
    // 9007199254740992.
    if (number.typeId() == QMetaType::LongLong)
        return number.toLongLong();
    const double real = value.toDouble();
    // The upper bound is exclusive because 2^63 does not fit in a qint64, while -2^63 does.
    if (std::trunc(real) != real || real < -0x1p63 || real >= 0x1p63)
        return std::nullopt;
    return qint64(real);
}

} // namespace nimbrel::storedJson
