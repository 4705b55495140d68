#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace nimbrel {

// Enumerations stored in settings or on the wire keep their raw text. Each
// such enumeration specialises both templates beside its declaration; readers
// map an unknown text to the fixed case their setting documents.
template <typename Enum>
QString rawText(Enum value);

template <typename Enum>
std::optional<Enum> fromRawText(QStringView text);

// The usual body of fromRawText: the one of `cases` whose raw text is `text`.
template <typename Enum, typename Cases>
std::optional<Enum> caseWithRawText(QStringView text, const Cases& cases)
{
    for (Enum value : cases) {
        if (text == rawText(value))
            return value;
    }
    return std::nullopt;
}

} // namespace nimbrel
