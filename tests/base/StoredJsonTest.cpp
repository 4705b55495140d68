/*
 * Checks the two readers of stored JSON values: string sets written to an array and read back, and
 * whole numbers read as qint64. Both answer std::nullopt for input of the wrong kind.
 */
#include "base/StoredJson.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
namespace storedJson = nimbrel::storedJson;

TEST(StoredJson, StringSetsRoundTripAndRejectAnythingElse)
{
    const QSet<QString> ids {u"a"_s, u"b"_s};
    EXPECT_EQ(storedJson::fromStringSet(ids).size(), 2);
    EXPECT_EQ(storedJson::toStringSet(storedJson::fromStringSet(ids)), ids);
    // A repeated string collapses into one entry, while a single non-string element rejects the
    // whole array.
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {u"a"_s, u"a"_s}), QSet<QString> {u"a"_s});
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {}), QSet<QString> {});
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {u"a"_s, 1}), std::nullopt);
    EXPECT_EQ(storedJson::toStringSet(QJsonValue(u"a"_s)), std::nullopt);
    EXPECT_EQ(storedJson::toStringSet(QJsonValue()), std::nullopt);
}

TEST(StoredJson, ReadsWholeNumbersWithoutLosingDigits)
{
    const QJsonArray values = QJsonDocument::fromJson(
        "[9007199254740993, -9223372036854775808, 1e3, 2.0, 1.5, 9223372036854775808, \"3\", true, null]").array();
    // The first value is 2^53 + 1, which a double cannot hold, so reading through one would give
    // ...992. The sixth is one past the qint64 maximum.
    const std::optional<qint64> expected[] = {9007199254740993LL, std::numeric_limits<qint64>::min(), 1000, 2,
                                              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    ASSERT_EQ(values.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(storedJson::toInteger(values[i]), expected[i]) << i;
}
