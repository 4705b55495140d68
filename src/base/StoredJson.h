#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QSet>
#include <QString>

#include <optional>

// Pieces of the JSON that stores write: a set is an array in no fixed order.
namespace nimbrel::storedJson {

QJsonArray fromStringSet(const QSet<QString>& strings);

// Nothing unless the value is an array of strings; duplicates collapse.
std::optional<QSet<QString>> toStringSet(const QJsonValue& value);

// A whole number within the 64-bit range, read without losing digits beyond
// a double's precision; nothing for any other value (1.5, "3", true).
std::optional<qint64> toInteger(const QJsonValue& value);

} // namespace nimbrel::storedJson
