#pragma once

#include <QList>
#include <QString>

namespace nimbrel::testing {

// The keys of the rows the list tests make: "row-0", "row-1", …
inline QString rowKey(int i)
{
    return QStringLiteral("row-%1").arg(i);
}

// `count` keys in order, from row `from`.
inline QList<QString> numbered(int count, int from = 0)
{
    QList<QString> keys;
    for (int i = from; i < from + count; ++i)
        keys.append(rowKey(i));
    return keys;
}

} // namespace nimbrel::testing
