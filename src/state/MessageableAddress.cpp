/*
 * Decides whether typed text can be a recipient by trimming it and trying it as a phone number,
 * then as an e-mail address.
 */
#include "state/MessageableAddress.h"

#include "base/Text.h"
#include "model/ContactDirectory.h"

#include <algorithm>

namespace nimbrel {

namespace {

bool isPhoneNumber(const QString& text)
{
    const QStringList characters = text::graphemes(normalizePhoneNumber(text));
    return characters.size() >= 3 && characters.size() <= 15
        && std::all_of(characters.begin(), characters.end(),
                       [](const QString& c) { return text::isNumeric(text::firstCodePoint(c)); });
}

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool isAddressPiece(const QString& piece)
{
    const auto allowed = [](QChar c) { return isAsciiLetterOrDigit(c) || c == u'.' || c == u'-' || c == u'_'; };
    // The first test refuses an empty piece, for which `all_of` alone would be true, and pieces of
    // punctuation only.
    return std::any_of(piece.begin(), piece.end(), isAsciiLetterOrDigit) && std::all_of(piece.begin(), piece.end(), allowed);
}

bool isEmailAddress(const QString& text)
{
    // Splitting keeps empty parts: "a@b@c" gives three pieces and "@b" an empty first one, so both
    // are refused.
    const QStringList pieces = text.split(u'@');
    return pieces.size() == 2 && isAddressPiece(pieces[0]) && isAddressPiece(pieces[1]);
}

} // namespace

bool isMessageableAddress(const QString& address)
{
    const QString trimmed = text::trimmed(address);
    return !trimmed.isEmpty() && (isPhoneNumber(trimmed) || isEmailAddress(trimmed));
}

} // namespace nimbrel
