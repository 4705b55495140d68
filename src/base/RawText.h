#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace nimbrel {

// Enumerations stored in settings or on the wire keep their raw text. Each
// such enumeration specialises both templates beside its declaration; readers
// map an unknown text to the fixed case their setting documents.
template <typename Enum>
QString rawText(Enum value);

template <typename Enum>
std::optional<Enum> fromRawText(QStringView text);

// The case among `cases` whose raw text is exactly `text`: the usual body of
// a `fromRawText` specialisation.
template <typename Enum, std::size_t N>
std::optional<Enum> caseWithRawText(QStringView text, const std::array<Enum, N>& cases)
{
    for (Enum value : cases) {
        if (text == rawText(value))
            return value;
    }
    return std::nullopt;
}

} // namespace nimbrel
