/*
 * Sorts a text into link or plain text. The text is trimmed before linkString sees it, because
 * that function refuses white space anywhere, at the ends too.
 */
#include "model/ShareTarget.h"

#include "base/Text.h"

namespace nimbrel {

namespace {

bool isScheme(QStringView scheme)
{
    // Works on graphemes, each judged by its first code point.
    const QStringList characters = text::graphemes(scheme);
    if (characters.isEmpty() || !text::isAlphabetic(text::firstCodePoint(characters.first())))
        return false;
    for (const QString& character : characters) {
        const char32_t c = text::firstCodePoint(character);
        if (!text::isAlphabetic(c) && !text::isNumeric(c) && c != U'+' && c != U'-' && c != U'.')
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> ShareTarget::linkString(QStringView text)
{
    if (text::containsWhiteSpace(text))
        return std::nullopt;
    const qsizetype separator = text.indexOf(u"://");
    if (separator > 0) {
        if (!isScheme(text.first(separator)))
            return std::nullopt;
        return text.toString();
    }
    if (text::graphemeCount(text) >= 5 && text::leftGraphemes(text, 4).toLower() == u"www.")
        return QStringLiteral("https://") + text.toString();
    return std::nullopt;
}

std::optional<ShareTarget> ShareTarget::classifying(QStringView text)
{
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    if (std::optional<QString> link = linkString(trimmed))
        return ShareTarget {Kind::url, *link};
    return ShareTarget {Kind::text, trimmed};
}

} // namespace nimbrel
