#pragma once

#include <QStringList>

namespace nimbrel::testing {

// A well-formed device id, for a phone whose id is all that matters.
inline const QString phoneId = QStringLiteral("0123456789abcdef0123456789abcdef");

// The ids of a list of values, in order, for comparing lists by identity.
template <typename List>
QStringList idsOf(const List& items)
{
    QStringList ids;
    for (const auto& item : items)
        ids.append(item.id);
    return ids;
}

} // namespace nimbrel::testing
