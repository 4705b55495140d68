#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace nimbrel {

// The key-value pairs of a DNS-SD TXT record from its strings ("key=value"):
// keys compared without case and kept in lower case, the first of a repeated
// key wins, a string without "=" is a key with an empty value, and a string
// without a key is skipped.
QHash<QString, QString> dnsTxtDictionary(const QList<QByteArray>& strings);

} // namespace nimbrel
