/*
 * Runs the parsers for share, SMS and telephone links over tables of raw text and expected
 * results. Each row goes through QString::fromUtf8 into one parser, and the raw text is streamed
 * into the failure message so that a failing row names itself. A parser answers an empty optional
 * for text it refuses, which is not the same as an accepted link with an empty body. The last test
 * builds its input from maximumLength instead of a table.
 */
#include "model/IncomingUrls.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::incoming_urls;

namespace {
const std::optional<QString> none;
std::optional<QString> some(const char* text)
{
    return QString::fromUtf8(text);
}
std::optional<SmsLink> sms(const char* recipient, const char* body)
{
    return SmsLink {QString::fromUtf8(recipient), QString::fromUtf8(body)};
}
} // namespace

TEST(IncomingUrls, ShareLinksAreReadAsWrittenAndPreferALinkWithAValue)
{
    // A url that has a value wins over text even if that value is empty or blank, while a bare url
    // is passed over. Values are decoded first and trimmed afterwards, so "%20hi%20" gives "hi"
    // and "%20" alone counts as empty. A plus sign stays a plus, and scheme and host are matched
    // with case.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"nimbrel://share?url=a&text=b", some("a")},
        {"nimbrel://share?url&text=b", some("b")}, // "url" without "=" has no value
        {"nimbrel://share?url=&text=b", none},     // an empty value does not fall back
        {"nimbrel://share?url=%20&text=b", none},
        {"nimbrel://share?text=%20hi%20", some("hi")},
        {"nimbrel://share?%75rl=x", some("x")}, // names are decoded too
        {"nimbrel://share?text=a+b", some("a+b")},
        {"nimbrel://share?text=caf%C3%A9", some("caf\u00e9")},
        {"nimbrel://share?url=https%3A%2F%2Fexample.org%2Fa%3Fb%3Dc#top", some("https://example.org/a?b=c")},
        {"nimbrel://share/?text=x", some("x")},
        {"nimbrel://share?text=%E0%A4", none}, // a broken sequence spoils the query
        {"nimbrel://share?text=%zz", none},
        {"nimbrel://share", none},
        {"nimbrel://share?", none},
        {"NIMBREL://share?url=a", none},
        {"nimbrel://Share?url=a", none},
        {"nimbrel:share?url=a", none},
        {"nimbrel://shared?url=a", none},
        {"nimbrel://evil.example/share?url=a", none},
        {"sms:123", none},
        {"", none},
    };
    for (const auto& [raw, expected] : cases)
        EXPECT_EQ(parseShare(QString::fromUtf8(raw)), expected) << raw;
}

TEST(IncomingUrls, SmsLinksGiveTheFirstRecipientAndTheLastBody)
{
    // Empty recipients are skipped, so ";,456" gives 456, but a link with no recipient left is
    // refused even if it has a body. A body in the query beats the inline one of smsto, and a bare
    // "body" gives an empty text. Parameters may also start at "&" without a "?".
    const std::pair<const char*, std::optional<SmsLink>> cases[] = {
        {"sms:123?body=hi%20there", sms("123", "hi there")},
        {"sms://123,456?body=a&body=b", sms("123", "b")},
        {"smsto:123:hello", sms("123", "hello")},
        {"smsto:123:hello?body=x", sms("123", "x")},
        {"sms:123:hello", sms("123:hello", "")}, // only smsto carries an inline body
        {"SMS:123", sms("123", "")},
        {"SmsTo:+44%207946;555", sms("+44 7946", "")},
        {"sms:;,456", sms("456", "")},
        {"sms:?body=hi", std::nullopt},
        {"sms:%20?body=hi", std::nullopt},
        {"sms:123&body=hi", sms("123", "hi")},
        {"sms:123?BODY=a+b", sms("123", "a+b")},
        {"sms:123?body=%E0%A4", sms("123", "%E0%A4")}, // undecodable text stays as it was
        {"sms:123?bodyx=a&body", sms("123", "")},
        {"sms:123?body=a=b", sms("123", "a=b")},
        {"mms:123", std::nullopt},
        {"sms", std::nullopt},
    };
    for (const auto& [raw, expected] : cases)
        EXPECT_EQ(parseSms(QString::fromUtf8(raw)), expected) << raw;
}

TEST(IncomingUrls, TelLinksGiveTheNumberBeforeAnyParameter)
{
    // The number is cut at the first ";", "," or "?", but a "#" belongs to it, so "*123#" stays
    // whole.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"tel:+1%20555%200100", some("+1 555 0100")},
        {"telprompt://123;ext=4", some("123")},
        {"TEL:555,1", some("555")},
        {"tel:555?x", some("555")},
        {"tel:*123#", some("*123#")},
        {"tel:", none},
        {"tel:;ext=4", none},
        {"callto:123", none},
        {"nimbrel://share?text=1", none},
    };
    for (const auto& [raw, expected] : cases)
        EXPECT_EQ(parseTel(QString::fromUtf8(raw)), expected) << raw;
}

TEST(IncomingUrls, AnOversizedTextIsRefusedUnread)
{
    // The scheme counts towards the limit: "tel:" plus maximumLength - 4 digits is exactly
    // maximumLength long and still accepted, while the uncut filler makes the text four characters
    // too long.
    const QString filler(maximumLength, u'1');
    EXPECT_TRUE(parseTel(QStringLiteral("tel:") + filler.left(maximumLength - 4)));
    EXPECT_FALSE(parseTel(QStringLiteral("tel:") + filler));
    EXPECT_FALSE(parseSms(QStringLiteral("sms:") + filler));
    EXPECT_FALSE(parseShare(QStringLiteral("nimbrel://share?text=") + filler));
}
