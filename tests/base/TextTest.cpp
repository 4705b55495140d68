#include "base/Text.h"

#include <gtest/gtest.h>

#include <limits>

using namespace nimbrel::text;

TEST(Text, TrimsWhiteSpaceOfEveryKindAtBothEnds)
{
    EXPECT_EQ(trimmed(u"\u00a0\t hello world\n\u2028\u3000"), QStringLiteral("hello world"));
    EXPECT_EQ(trimmed(u" \n\t "), QString());
    // Zero-width space is not White_Space and stays.
    EXPECT_EQ(trimmed(u"\u200bx"), QStringLiteral("\u200bx"));

    for (QStringView blank : {u"", u" \n\t\u3000", u" \u0301"})
        EXPECT_TRUE(isBlank(blank)) << blank.toString().toStdString();
    for (QStringView text : {u"x", u" \n x", u"\u200b"})
        EXPECT_FALSE(isBlank(text)) << text.toString().toStdString();
}

TEST(Text, CountsUserPerceivedCharacters)
{
    // Family emoji (one grapheme of 7 code units) and e + combining acute.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    EXPECT_EQ(graphemeCount(family + QStringLiteral("e\u0301a")), 3);
    EXPECT_EQ(leftGraphemes(QStringLiteral("e\u0301bc"), 1), QStringLiteral("e\u0301"));
    EXPECT_EQ(leftGraphemes(u"ab", 5), QStringLiteral("ab"));
    // With an Indic letter in the text, the boundary finder would cut an
    // unassigned supplementary code point in half.
    const QString pair = QString::fromUcs4(U"\U000B2CB2");
    const QString unassigned = pair + QChar(0x0CB2);
    EXPECT_EQ(graphemeCount(unassigned), 2);
    EXPECT_EQ(leftGraphemes(unassigned, 1), pair);
    // A flag is a pair of regional indicators, paired from the start of their run.
    const QString france = QStringLiteral("🇫🇷");
    const QString japan = QStringLiteral("🇯🇵");
    EXPECT_EQ(graphemeCount(france + japan + france), 3);
    EXPECT_EQ(leftGraphemes(u'a' + france + japan, 2), u'a' + france);
    EXPECT_EQ(graphemeCount(france + QStringLiteral("🇯")), 2);
    // Long characters in a long text: the count holds wherever the cut falls.
    QString heavy;
    for (int i = 0; i < 40; ++i)
        heavy += u'a' + QString(i * 7, QChar(0x0301)) + france;
    for (const qsizetype count : {0, 1, 7, 39, 40, 79, 80, 200}) {
        const QString left = leftGraphemes(heavy, count);
        EXPECT_EQ(graphemeCount(left), std::min<qsizetype>(count, 80)) << count;
        EXPECT_EQ(left, graphemes(heavy).mid(0, count).join(QString())) << count;
    }
}

TEST(Text, CutsToAUtf8BudgetBetweenCharacters)
{
    EXPECT_EQ(prefixFittingUtf8(u"abc", 3), QStringLiteral("abc"));
    EXPECT_EQ(prefixFittingUtf8(u"abc", 2), QStringLiteral("ab"));
    // "é" as e + combining acute is 3 bytes; a budget of 2 must not keep the bare "e".
    EXPECT_EQ(prefixFittingUtf8(u"e\u0301x", 2), QString());
    EXPECT_EQ(prefixFittingUtf8(u"\u00e9\u00e9", 3), QStringLiteral("\u00e9"));
    EXPECT_EQ(prefixFittingUtf8(u"\U0001F600", 3), QString());
    EXPECT_EQ(prefixFittingUtf8(u"ab", 0), QString());
}

TEST(Text, ClassifiesByUnicodeProperties)
{
    EXPECT_TRUE(isAlphabetic(U'ж'));
    EXPECT_TRUE(isAlphabetic(U'Ⅻ')); // letter-like numeral is Alphabetic
    EXPECT_FALSE(isAlphabetic(U'1'));
    EXPECT_TRUE(isNumeric(U'٣'));
    EXPECT_TRUE(isNumeric(U'½'));
    EXPECT_FALSE(isNumeric(U'x'));
    EXPECT_TRUE(containsWhiteSpace(u"a\u2009b"));
    EXPECT_FALSE(containsWhiteSpace(u"a-b"));
    EXPECT_EQ(firstCodePoint(QStringLiteral("\U0001F600")), U'\U0001F600');
}

TEST(Text, ComparesCanonicalEquivalents)
{
    EXPECT_TRUE(canonicallyEqual(u"caf\u00e9", u"cafe\u0301"));
    EXPECT_FALSE(canonicallyEqual(u"cafe", u"caf\u00e9"));
}

TEST(Text, SearchesIgnoringCaseAndDiacritics)
{
    EXPECT_TRUE(containsInsensitive(u"Crème Brûlée", u"BRULEE"));
    EXPECT_TRUE(containsInsensitive(u"Straße", u"STRASSE"));
    EXPECT_TRUE(containsInsensitive(u"anything", u""));
    EXPECT_FALSE(containsInsensitive(u"Zoë", u"zoa"));
}

TEST(Text, SplitsAtWhiteSpaceDroppingEmptyRuns)
{
    EXPECT_EQ(splitAtWhiteSpace(u"  one\n\n  two\u00a0three "),
              QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}));
    EXPECT_EQ(splitAtWhiteSpace(u" \n\t"), QStringList());
    // A combining mark after a space belongs to the space's grapheme, which is white.
    EXPECT_EQ(splitAtWhiteSpace(u"a \u0301b"), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(Text, ReadsOnlyStrictDecimalIntegers)
{
    struct Case { QString text; std::optional<qint64> value; };
    const Case cases[] = {
        {QStringLiteral("00012"), 12},
        {QStringLiteral("+12"), 12},
        {QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {QStringLiteral("9223372036854775808"), std::nullopt},
        {QStringLiteral("42 "), std::nullopt},
        {QStringLiteral(" 42"), std::nullopt},
        {QStringLiteral("1a"), std::nullopt},
        {QStringLiteral("0x1"), std::nullopt},
        {QStringLiteral("+"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("\u0663"), std::nullopt}, // Arabic-Indic digit three
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimalInteger(c.text), c.value) << c.text.toStdString();
}

TEST(Text, ComparesByCodePoints)
{
    // U+FF21 sorts before U+1F600 by code point, after it by UTF-16 code unit.
    EXPECT_LT(compareCodePoints(u"\uff21", QStringLiteral("\U0001F600")), 0);
    EXPECT_GT(compareCodePoints(QStringLiteral("\U0001F600"), u"\uff21"), 0);
    EXPECT_LT(compareCodePoints(u"B", u"a"), 0);
    EXPECT_LT(compareCodePoints(u"ab", u"abc"), 0);
    EXPECT_EQ(compareCodePoints(u"abc", u"abc"), 0);
}

TEST(Text, CollatesDigitRunsByValueEvenInTheCLocale)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::English)}) {
        const QCollator numeric = collator(locale, Qt::CaseInsensitive, true);
        EXPECT_LT(numeric.compare(u"Track 9", u"track 10"), 0) << locale.name().toStdString();
        EXPECT_EQ(numeric.compare(u"anna", u"Anna"), 0) << locale.name().toStdString();
        // Accented letters sort beside their base letter, not after "z".
        EXPECT_LT(numeric.compare(u"\u00e9mile", u"Zo\u00eb"), 0) << locale.name().toStdString();
    }
    EXPECT_GT(collator(QLocale::c(), Qt::CaseInsensitive, false).compare(u"Track 9", u"track 10"), 0);
}
