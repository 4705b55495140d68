/*
 * Checks how shared text is sorted into links and plain text. `classifying` trims the input and
 * returns nothing if only white space remains, whereas `linkString` takes its input as it stands.
 */
#include "model/ShareTarget.h"

#include <gtest/gtest.h>

using nimbrel::ShareTarget;
using Kind = ShareTarget::Kind;

TEST(ShareTarget, ClassifiesLinksAndText)
{
    struct Case { QString input; std::optional<ShareTarget> expected; };
    const auto url = [](const char* s) { return ShareTarget {Kind::url, QString::fromUtf8(s)}; };
    const auto text = [](const char* s) { return ShareTarget {Kind::text, QString::fromUtf8(s)}; };
    const Case cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral(" \t\n\u00a0"), std::nullopt},
        {QStringLiteral("\n  https://example.org/a?b=c  \n"), url("https://example.org/a?b=c")},
        {QStringLiteral("my-app+v2.0://open/item"), url("my-app+v2.0://open/item")},
        {QStringLiteral("\u00e9t\u00e9\u0663://x"), url("\u00e9t\u00e9\u0663://x")}, // letters and numerals of any script
        {QStringLiteral("2fa://code"), text("2fa://code")},
        {QStringLiteral("WWW.Example.org"), url("https://WWW.Example.org")},
        {QStringLiteral("www."), text("www.")},
        {QStringLiteral("www.example.org/?next=https://other.example"),
         text("www.example.org/?next=https://other.example")},
        {QStringLiteral("://example.org"), text("://example.org")},
        {QStringLiteral("see https://example.org"), text("see https://example.org")},
        {QStringLiteral("mailto:someone@example.org"), text("mailto:someone@example.org")},
        {QStringLiteral("  plain words  "), text("plain words")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareTarget::classifying(c.input), c.expected) << c.input.toStdString();
}

TEST(ShareTarget, LinkStringDoesNotTrim)
{
    // The offline queue trims first; the link test itself refuses any white space.
    EXPECT_EQ(ShareTarget::linkString(u" https://example.org"), std::nullopt);
    // Without the leading space the same link is accepted and returned unchanged.
    EXPECT_EQ(ShareTarget::linkString(u"https://example.org"), QStringLiteral("https://example.org"));
}
