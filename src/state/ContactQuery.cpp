#include "state/ContactQuery.h"

#include "base/Text.h"
#include "model/ContactDirectory.h"

namespace nimbrel {

namespace {

bool isNumericCharacter(const QString& character)
{
    return text::isNumeric(text::firstCodePoint(character));
}

} // namespace

ContactQuery ContactQuery::parsing(const QString& query)
{
    QString name;
    ContactQuery parts;
    for (const QString& character : text::graphemes(text::trimmed(query))) {
        if (isNumericCharacter(character))
            parts.digitPart += character;
        else
            name += character;
    }
    parts.namePart = text::trimmed(name);
    parts.normalizedDigits = normalizePhoneNumber(parts.digitPart);
    parts.nameKey_ = text::searchKey(parts.namePart);
    return parts;
}

bool ContactQuery::nameMatches(const QString& text) const
{
    return text::searchKey(text).contains(nameKey_);
}

QString numericCharacters(const QString& text)
{
    QString digits;
    for (const QString& character : text::graphemes(text)) {
        if (isNumericCharacter(character))
            digits += character;
    }
    return digits;
}

} // namespace nimbrel
