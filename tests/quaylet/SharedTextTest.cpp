#include "quaylet/SharedText.h"

#include "base/Text.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

using namespace shared_text;

TEST(SharedText, AnEndThatCutsASequenceShortLosesItAndNothingElse)
{
    const QByteArray whole = QStringLiteral("aé€😀").toUtf8(); // 1 + 2 + 3 + 4 bytes
    const struct {
        qsizetype kept;
        qsizetype expected;
    } cases[] = {{10, 10}, {9, 6}, {8, 6}, {7, 6}, {6, 6}, {5, 3}, {4, 3}, {3, 3}, {2, 1}, {1, 1}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(withoutCutSequence(QByteArrayView(whole).first(c.kept)).size(), c.expected) << c.kept;
    // Bytes that are no UTF-8 at all are left for Latin-1 to read.
    EXPECT_EQ(withoutCutSequence("\x80\x80\x80\x80\x80").size(), 5);
    EXPECT_EQ(withoutCutSequence("ab\xe9").size(), 2);
}

TEST(SharedText, BytesAreUtf8ElseLatin1AndNothingWithANul)
{
    EXPECT_EQ(decoded("gr\xc3\xbc\xc3\x9f dich \xf0\x9f\x99\x82"), QStringLiteral("grüß dich 🙂"));
    EXPECT_EQ(decoded("gr\xfc\xdf"), QStringLiteral("grüß"));
    EXPECT_EQ(decoded("\xef\xbb\xbfwith a mark"), QStringLiteral("with a mark")) << "a byte-order mark is no text";
    EXPECT_EQ(decoded("\xed\xa0\x80"), QString::fromLatin1("\xed\xa0\x80")) << "an encoded surrogate is no UTF-8";
    EXPECT_EQ(decoded("caf\xc3\xa9 \xe2\x82"), QString::fromLatin1("caf\xc3\xa9 \xe2\x82")) << "nor a cut sequence";
    EXPECT_EQ(decoded(QByteArrayView("a\0b", 3)), std::nullopt);
    EXPECT_EQ(decoded(""), QString());
}

TEST(SharedText, AFileKeepsItsFirst8000WholeCharactersTrimmed)
{
    const QString family = QStringLiteral("👩‍👩‍👧");
    const QString many = family.repeated(8000);
    EXPECT_EQ(fileText((many + family + u'x').toUtf8(), false), many);
    // Trimmed after the cut, so blanks at the cut go too.
    EXPECT_EQ(fileText((QString(7998, u'y') + QStringLiteral("  z")).toUtf8(), false), QString(7998, u'y'));
    EXPECT_EQ(fileText(" \n\t", false), std::nullopt);
    // Where the bytes end early the last character may be part of one: it goes.
    EXPECT_EQ(fileText("words e\xcc\x81", true), QStringLiteral("words"));
    EXPECT_EQ(fileText("one two \xe2\x82", true), QStringLiteral("one two"));
}

TEST(SharedText, StandardInputIsTrimmedAndOtherwiseAsGiven)
{
    EXPECT_EQ(inputText("\r\n a=1&b=2#c %41 +\n\nend \t"), QStringLiteral("a=1&b=2#c %41 +\n\nend"));
    EXPECT_EQ(inputText("\xa0 non-breaking \xa0"), QStringLiteral("non-breaking")) << "Latin-1 blanks trim too";
    EXPECT_EQ(inputText("   "), std::nullopt);
}

} // namespace
} // namespace nimbrel
