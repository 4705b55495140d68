#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Text rules for what people read and type: characters are user-perceived
// characters (grapheme clusters), and character classes are Unicode properties
// of a character's first code point.
namespace nimbrel::text {

bool isWhiteSpace(char32_t codePoint);   // Unicode White_Space, newlines included
bool isAlphabetic(char32_t codePoint);   // Unicode Alphabetic
bool isNumeric(char32_t codePoint);      // any Unicode numeric type

char32_t firstCodePoint(QStringView character);

// The user-perceived characters of the text, in order.
QStringList graphemes(QStringView text);
qsizetype graphemeCount(QStringView text);
// At most `count` leading characters, never splitting one.
QString leftGraphemes(QStringView text, qsizetype count);
// The longest run of leading characters whose UTF-8 form fits in `maxBytes`, never splitting one.
QString prefixFittingUtf8(QStringView text, qsizetype maxBytes);

bool containsWhiteSpace(QStringView text);
// Removes White_Space characters (whole graphemes) from both ends.
QString trimmed(QStringView text);
// Whether trimming would leave nothing; reading only as far as the first character when it is not blank.
bool isBlank(QStringView text);
// The runs of text between White_Space characters, empty runs dropped.
QStringList splitAtWhiteSpace(QStringView text);

// A signed decimal integer written strictly: an optional "+" or "-", then
// only the digits 0-9 (no spaces), within the 64-bit range.
std::optional<qint64> decimalInteger(QStringView text);

// The value of one ASCII hexadecimal digit, or -1.
int hexDigitValue(char c);

// Canonical equivalence: "é" precomposed equals "e" + combining acute.
QString canonical(QStringView text);
bool canonicallyEqual(QStringView a, QStringView b);

// Orders by Unicode code points (UTF-16 code-unit order puts U+E000..U+FFFF
// after supplementary characters); negative, zero or positive.
int compareCodePoints(QStringView a, QStringView b);

// A collator for sorting what people read in `locale`. QCollator in the C
// locale compares code points and ignores numeric mode, so there the
// language-neutral root collation (English's) stands in.
QCollator collator(const QLocale& locale, Qt::CaseSensitivity caseSensitivity, bool numericMode);

// Case- and diacritic-insensitive form for searching.
QString searchKey(QStringView text);
// Whether `needle` occurs in `haystack` ignoring case and diacritics; an empty needle matches.
bool containsInsensitive(QStringView haystack, QStringView needle);

} // namespace nimbrel::text
