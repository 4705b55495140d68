/*
 * Pins down how BodyReader treats JSON fields that are missing, null or of the wrong kind. Strict
 * reads return a value in any case and record a failure, which ok() reports for the whole reader;
 * optional ones accept absence but not a wrong kind; tolerant and lenient ones give nullopt
 * without failing. Lists follow the same split, some skipping a bad element and some failing on
 * it. Since a failure belongs to its reader, checks that expect one use a new reader or come last.
 */
#include "protocol/BodyReader.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using nimbrel::BodyReader;

namespace {
// Text that is not a JSON object gives an empty body, in which every field is missing.
BodyReader reader(const char* json)
{
    return BodyReader(QJsonDocument::fromJson(QByteArray(json)).object());
}
} // namespace

TEST(BodyReader, RequiredAndOptionalFieldsFailOnTheWrongKind)
{
    auto ok = reader(R"({"n":3,"t":"x","f":true,"o":null})");
    EXPECT_EQ(ok.integer(u"n"), 3);
    EXPECT_EQ(ok.text(u"t"), QStringLiteral("x"));
    EXPECT_TRUE(ok.flag(u"f"));
    EXPECT_EQ(ok.optionalText(u"o"), std::nullopt);
    EXPECT_EQ(ok.optionalInteger(u"missing"), std::nullopt);
    EXPECT_TRUE(ok.ok());

    // A required integer fails as text, as a fraction, as null, when missing and as a boolean.
    // Each case has a reader of its own, so one failure cannot pass for the next.
    for (const char* json : {R"({"n":"3"})", R"({"n":3.5})", R"({"n":null})", R"({})", R"({"n":true})"}) {
        auto bad = reader(json);
        bad.integer(u"n");
        EXPECT_FALSE(bad.ok()) << json;
    }
    auto wrongOptional = reader(R"({"t":5})");
    wrongOptional.optionalText(u"t");
    EXPECT_FALSE(wrongOptional.ok());

    // The same mismatches that fail a strict read come back here as no value, and ok() stays true.
    auto tolerant = reader(R"({"t":5,"n":"x","f":1})");
    EXPECT_EQ(tolerant.tolerantText(u"t"), std::nullopt);
    EXPECT_EQ(tolerant.tolerantInteger(u"n"), std::nullopt);
    EXPECT_EQ(tolerant.tolerantFlag(u"f"), std::nullopt);
    EXPECT_TRUE(tolerant.ok());
}

TEST(BodyReader, LenientFieldsAcceptThePhonesOtherSpellings)
{
    auto r = reader(R"({"i":12,"neg":-4,"half":1.5,"big":1e300,"flagT":true,"obj":{},"s":"tx",
                        "up":"TRUE","one":"1","zero":"0","yes":"yes","two":2,"nul":null,
                        "ti":"-17","tf":"3.9","fl":3.9,"letters":"abc","empty":"","huge":1e30,"hugeText":"99999999999999999999"})");
    EXPECT_EQ(r.lenientText(u"i"), QStringLiteral("12"));
    EXPECT_EQ(r.lenientText(u"neg"), QStringLiteral("-4"));
    EXPECT_EQ(r.lenientText(u"half"), QStringLiteral("1.5"));
    // Compared as a number, because the exact spelling of so large a value is not part of the
    // rule.
    EXPECT_EQ(r.lenientText(u"big")->toDouble(), 1e300);
    EXPECT_EQ(r.lenientText(u"flagT"), std::nullopt);
    EXPECT_EQ(r.lenientText(u"obj"), std::nullopt);
    EXPECT_EQ(r.lenientText(u"s"), QStringLiteral("tx"));

    EXPECT_EQ(r.lenientFlag(u"up"), true);
    EXPECT_EQ(r.lenientFlag(u"one"), true);
    EXPECT_EQ(r.lenientFlag(u"zero"), false);
    EXPECT_EQ(r.lenientFlag(u"yes"), std::nullopt);
    // A number need not be 1 to count as true, whereas a text must be a known spelling: "TRUE" and
    // "1" are, "yes" is not.
    EXPECT_EQ(r.lenientFlag(u"two"), true);
    EXPECT_EQ(r.lenientFlag(u"nul"), std::nullopt);

    EXPECT_EQ(r.lenientInteger(u"ti"), -17);
    // Fractions are cut, not rounded: 3.9 gives 3, as text and as a number alike.
    EXPECT_EQ(r.lenientInteger(u"tf"), 3);
    EXPECT_EQ(r.lenientInteger(u"fl"), 3);
    EXPECT_EQ(r.lenientInteger(u"letters"), std::nullopt);
    EXPECT_EQ(r.lenientInteger(u"empty"), std::nullopt);
    // 1e30 and the twenty nines are beyond a 64-bit integer, whose largest value is about 9.2e18.
    // They give no value, not the nearest one that fits.
    EXPECT_EQ(r.lenientInteger(u"huge"), std::nullopt);
    EXPECT_EQ(r.lenientInteger(u"hugeText"), std::nullopt);
    EXPECT_TRUE(r.ok());
}

TEST(BodyReader, ListsReadEmptyWhenAbsentAndDropFailingElements)
{
    auto absent = reader(R"({"caps":null})");
    EXPECT_TRUE(absent.textListOrEmpty(u"caps").isEmpty());
    EXPECT_TRUE(absent.ok());
    auto notTexts = reader(R"({"caps":["a",1]})");
    notTexts.textListOrEmpty(u"caps");
    EXPECT_FALSE(notTexts.ok());

    auto messages = reader(R"({"m":[{"v":1},{"v":"bad"},{"v":3}]})");
    // The decoder reads each element with a reader of its own, so the failure on "bad" stays
    // there. The element is dropped, 1 and 3 keep their order, and the outer reader is still ok.
    const auto values = messages.elements<qint64>(u"m", [](const QJsonValue& value) -> std::optional<qint64> {
        BodyReader element(value.toObject());
        const qint64 v = element.integer(u"v");
        return element.ok() ? std::optional<qint64>(v) : std::nullopt;
    });
    EXPECT_EQ(values, (QList<qint64> {1, 3}));
    EXPECT_TRUE(messages.ok());
    auto notList = reader(R"({"m":{}})");
    // This decoder accepts anything, so the failure can only come from "m" being an object and not
    // a list.
    notList.elements<qint64>(u"m", [](const QJsonValue&) { return std::optional<qint64>(1); });
    EXPECT_FALSE(notList.ok());
}

TEST(BodyReader, TolerantTextListsAndStrictRecordLists)
{
    auto r = reader(R"({"texts":["a","b"],"mixed":["a",1],"empty":[],"notList":"a",)"
                    R"("records":[{"v":1},{"v":2}],"oneBad":[{"v":1},{"v":"x"}],"nul":null})");
    EXPECT_EQ(r.tolerantTextList(u"texts"), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(r.tolerantTextList(u"mixed"), std::nullopt);
    // An empty list is a value of its own, unlike a field that is no list of texts, which gives
    // nullopt.
    EXPECT_EQ(r.tolerantTextList(u"empty"), QStringList());
    EXPECT_EQ(r.tolerantTextList(u"notList"), std::nullopt);
    EXPECT_TRUE(r.ok());

    const auto decodeV = [](const QJsonValue& value) -> std::optional<qint64> {
        BodyReader element(value.toObject());
        // integer() runs before checked() is entered, so a failure it records is already known
        // when checked() decides between the value and nullopt.
        return element.checked(element.integer(u"v"));
    };
    EXPECT_EQ(r.records<qint64>(u"records", decodeV), (QList<qint64> {1, 2}));
    EXPECT_EQ(r.optionalRecords<qint64>(u"nul", decodeV), std::nullopt);
    EXPECT_TRUE(r.ok());
    r.optionalRecords<qint64>(u"oneBad", decodeV);
    EXPECT_FALSE(r.ok()); // one bad element fails the read, unlike a skipping list
}
