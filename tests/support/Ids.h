#pragma once

#include <QStringList>

namespace nimbrel::testing {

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
