/*
 * Walks UTF-16 text one grapheme cluster at a time and builds counting, cutting, trimming and
 * splitting on that walk. forEachGrapheme takes its boundaries from Qt's finder and moves those
 * that fall inside a surrogate pair or a flag; its callers get start and length in UTF-16 units
 * and stop early by returning false. A cluster's class is that of its first code point, which ICU
 * judges. Integers, normalization, ordering and search keys do without the walk and work on code
 * units or whole strings.
 */
#include "base/Text.h"

#include <QTextBoundaryFinder>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace nimbrel::text {

bool isWhiteSpace(char32_t codePoint)
{
    return u_hasBinaryProperty(UChar32(codePoint), UCHAR_WHITE_SPACE);
}

bool isAlphabetic(char32_t codePoint)
{
    return u_hasBinaryProperty(UChar32(codePoint), UCHAR_ALPHABETIC);
}

bool isNumeric(char32_t codePoint)
{
    // Wider than decimal digits: "½" has a numeric type too.
    return u_getIntPropertyValue(UChar32(codePoint), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

char32_t firstCodePoint(QStringView character)
{
    // Empty text gives 0 and a lone surrogate gives its own unit value, so callers need no check
    // of their own. The pair D83C DDE9 gives 1F1E9.
    if (character.isEmpty())
        return 0;
    if (character.size() > 1 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

namespace {

bool isRegionalIndicator(char32_t codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

// The regional indicator (two UTF-16 units) that ends just before `end`, if one does.
bool regionalIndicatorBefore(QStringView text, qsizetype end)
{
    // Two units hold exactly one regional indicator, since they all lie above the BMP; the test on
    // end keeps the slice inside the text.
    return end >= 2 && isRegionalIndicator(firstCodePoint(text.sliced(end - 2, 2)));
}

// Qt's finder breaks between every two regional indicators; a flag is a pair
// of them, counted from the start of their run.
bool splitsFlag(QStringView text, qsizetype end)
{
    // Only a break with an indicator right after it can cut a flag. The size test also settles a
    // break at the very end of the text.
    if (end + 2 > text.size() || !isRegionalIndicator(firstCodePoint(text.sliced(end, 2))))
        return false;
    // An odd count means the break falls between the halves of a pair. With four indicators in a
    // row, a break after the first counts 1 and is wrong, while one after the second counts 2 and
    // stands.
    qsizetype before = 0;
    for (qsizetype at = end; regionalIndicatorBefore(text, at); at -= 2)
        ++before;
    return before % 2 == 1;
}

// Calls fn(start, length) for each grapheme until fn returns false.
template <typename Fn>
void forEachGrapheme(QStringView text, Fn fn)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), int(text.size()));
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = finder.toNextBoundary();
        // The finder answers -1 when it has no further boundary. Taking the rest of the text then
        // makes each round advance, so the loop must end.
        if (end <= start)
            end = text.size();
        // The finder splits the surrogate pair of an unassigned code point; a
        // character is never cut in half.
        if (end < text.size() && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate()) {
            ++end;
            // The finder searches on from its own position, so it has to follow whenever end is
            // moved.
            finder.setPosition(int(end));
        }
        if (splitsFlag(text, end)) {
            // One step is enough: it makes the count of indicators before end even.
            end += 2;
            finder.setPosition(int(end));
        }
        if (!fn(start, end - start))
            return;
        start = end;
    }
}

} // namespace

QStringList graphemes(QStringView text)
{
    QStringList result;
    forEachGrapheme(text, [&](qsizetype start, qsizetype length) {
        result.append(text.sliced(start, length).toString());
        return true;
    });
    return result;
}

qsizetype graphemeCount(QStringView text)
{
    qsizetype count = 0;
    forEachGrapheme(text, [&](qsizetype, qsizetype) {
        ++count;
        return true;
    });
    return count;
}

QString leftGraphemes(QStringView text, qsizetype count)
{
    // The finder reads all it is given before its first boundary, so a long
    // text is given in a window that grows until it holds one character past
    // the count: the boundary before that one is then the text's own.
    qsizetype window = std::min(text.size(), std::max<qsizetype>(64, count * 4));
    for (;;) {
        qsizetype taken = 0;
        qsizetype end = 0;
        bool more = false;
        forEachGrapheme(text.first(window), [&](qsizetype start, qsizetype length) {
            // Reached only with a character past the count, which is not added to end. For "abc"
            // and a count of 2, end stays 2 and the third call sets more. A count of 0 stops at
            // the first character with end still 0.
            if (taken == count) {
                more = true;
                return false;
            }
            ++taken;
            end = start + length;
            return true;
        });
        // Once the window is the whole text, its end is a real boundary, so a text with too few
        // characters comes back whole.
        if (more || window == text.size())
            return text.first(end).toString();
        window = std::min(text.size(), window * 2);
    }
}

QString prefixFittingUtf8(QStringView text, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype end = 0;
    forEachGrapheme(text, [&](qsizetype start, qsizetype length) {
        // Stops at the first character that does not fit, even if a later one would: "a€b" with 3
        // bytes gives "a", because "€" brings the sum to 4.
        bytes += text.sliced(start, length).toUtf8().size();
        if (bytes > maxBytes)
            return false;
        end = start + length;
        return true;
    });
    return text.first(end).toString();
}

bool containsWhiteSpace(QStringView text)
{
    bool found = false;
    forEachGrapheme(text, [&](qsizetype start, qsizetype length) {
        found = isWhiteSpace(firstCodePoint(text.sliced(start, length)));
        return !found;
    });
    return found;
}

QString trimmed(QStringView text)
{
    qsizetype first = -1;
    qsizetype end = 0;
    forEachGrapheme(text, [&](qsizetype start, qsizetype length) {
        // Only characters that are not white move end, so inner spaces stay: " a b " gives first 1
        // and end 4, hence "a b".
        if (!isWhiteSpace(firstCodePoint(text.sliced(start, length)))) {
            if (first < 0)
                first = start;
            end = start + length;
        }
        return true;
    });
    return first < 0 ? QString() : text.sliced(first, end - first).toString();
}

bool isBlank(QStringView text)
{
    // The first code point starts the first character, so most texts are judged at once.
    if (text.isEmpty())
        return true;
    if (!isWhiteSpace(firstCodePoint(text)))
        return false;
    return trimmed(text).isEmpty();
}

QStringList splitAtWhiteSpace(QStringView text)
{
    QStringList pieces;
    qsizetype pieceStart = -1;
    forEachGrapheme(text, [&](qsizetype start, qsizetype length) {
        const bool white = isWhiteSpace(firstCodePoint(text.sliced(start, length)));
        // In "a  b" the second space finds no open piece, so no empty one is added.
        if (white && pieceStart >= 0) {
            pieces.append(text.sliced(pieceStart, start - pieceStart).toString());
            pieceStart = -1;
        } else if (!white && pieceStart < 0) {
            pieceStart = start;
        }
        return true;
    });
    // The last piece has no white space after it to close it.
    if (pieceStart >= 0)
        pieces.append(text.sliced(pieceStart).toString());
    return pieces;
}

std::optional<qint64> decimalInteger(QStringView text)
{
    const qsizetype digitsStart = (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+')) ? 1 : 0;
    // Catches both the empty text and a sign with no digits.
    if (digitsStart == text.size())
        return std::nullopt;
    // toLongLong skips spaces around a number, so the strict form has to be checked first.
    for (qsizetype i = digitsStart; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // Out of range is the failure left by now: 9223372036854775808 gives no value,
    // -9223372036854775808 does.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString canonical(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C);
}

bool canonicallyEqual(QStringView a, QStringView b)
{
    return a == b || canonical(a) == canonical(b);
}

int compareCodePoints(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        // Surrogates (D800..DFFF) stand for code points above every BMP one.
        const auto rank = [](QChar c) { return c.isSurrogate() ? c.unicode() + 0x10000 : c.unicode(); };
        // U+FFFD ranks FFFD and the surrogate D83D ranks 1D83D, so the BMP character comes first.
        // Two surrogates are raised alike and keep their order.
        return rank(a[i]) < rank(b[i]) ? -1 : 1;
    }
    // With the common part equal, the shorter text comes first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QCollator collator(const QLocale& locale, Qt::CaseSensitivity caseSensitivity, bool numericMode)
{
    QCollator result(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    result.setCaseSensitivity(caseSensitivity);
    result.setNumericMode(numericMode);
    return result;
}

QString searchKey(QStringView text)
{
    // Decomposing parts "é" into "e" and its accent, so the loop can drop the accent. The
    // compatibility form also turns the ligature "ﬁ" into "fi".
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            stripped.append(c);
    }
    // Full case folding, so that "ß" matches "SS".
    icu::UnicodeString folded(reinterpret_cast<const UChar*>(stripped.utf16()), int32_t(stripped.size()));
    // Folding can lengthen the text, so the length is read from folded afterwards, and positions
    // in a key are not positions in the original text.
    folded.foldCase();
    return QString(reinterpret_cast<const QChar*>(folded.getBuffer()), folded.length());
}

bool containsInsensitive(QStringView haystack, QStringView needle)
{
    return searchKey(haystack).contains(searchKey(needle));
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace nimbrel::text
