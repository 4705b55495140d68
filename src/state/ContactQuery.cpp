#include "state/ContactQuery.h"

#include "base/Text.h"
#include "model/ContactDirectory.h"

#include <algorithm>

namespace nimbrel {

namespace {

bool isNumericCharacter(const QString& character)
{
    return text::isNumeric(text::firstCodePoint(character));
}

// The marks that normalizePhoneNumber drops, and the dot some write between groups.
bool isNumberMark(QChar c)
{
    return c == u'+' || c == u'-' || c == u'(' || c == u')' || c == u'.';
}

// The name's words without those made only of number marks, one space between.
QString withoutNumberMarks(const QString& name)
{
    QStringList words;
    for (const QString& word : text::trimmed(name).split(u' ', Qt::SkipEmptyParts)) {
        if (!std::all_of(word.begin(), word.end(), isNumberMark))
            words.append(word);
    }
    return text::trimmed(words.join(u' '));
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
    parts.namePart = withoutNumberMarks(name);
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
