/*
 * Checks how the raw strings of a DNS TXT record become a dictionary with lower-case keys.
 */
#include "platform/linux/DnsTxtRecord.h"

#include <gtest/gtest.h>

using namespace nimbrel;

TEST(DnsTxtRecord, ReadsKeysWithoutCaseAndKeepsTheFirst)
{
    // Only the first = splits, so Name=Pixel=7 gives name the value Pixel=7, and the later
    // name=second is dropped. An entry without a key is left out; flag and protocol= both give an
    // empty value.
    const QHash<QString, QString> dictionary = dnsTxtDictionary(
        {"id=abc", "Name=Pixel=7", "name=second", "protocol=", "flag", "=orphan", "type=t\xc3\xa9l\xc3\xa9phone"});
    EXPECT_EQ(dictionary,
              (QHash<QString, QString> {{QStringLiteral("id"), QStringLiteral("abc")},
                                        {QStringLiteral("name"), QStringLiteral("Pixel=7")},
                                        {QStringLiteral("protocol"), QString()},
                                        {QStringLiteral("flag"), QString()},
                                        {QStringLiteral("type"), QStringLiteral("téléphone")}}));
    EXPECT_TRUE(dnsTxtDictionary({}).isEmpty());
}
