#include "base/StoredJson.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace storedJson = nimbrel::storedJson;

TEST(StoredJson, StringSetsRoundTripAndRejectAnythingElse)
{
    const QSet<QString> ids {u"a"_s, u"b"_s};
    EXPECT_EQ(storedJson::fromStringSet(ids).size(), 2);
    EXPECT_EQ(storedJson::toStringSet(storedJson::fromStringSet(ids)), ids);
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {u"a"_s, u"a"_s}), QSet<QString> {u"a"_s});
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {}), QSet<QString> {});
    EXPECT_EQ(storedJson::toStringSet(QJsonArray {u"a"_s, 1}), std::nullopt);
    EXPECT_EQ(storedJson::toStringSet(QJsonValue(u"a"_s)), std::nullopt);
    EXPECT_EQ(storedJson::toStringSet(QJsonValue()), std::nullopt);
}
