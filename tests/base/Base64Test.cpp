#include "base/Base64.h"

#include <gtest/gtest.h>

using nimbrel::base64::decodeSkippingUnknown;

TEST(Base64, SkipsBytesOutsideTheAlphabetButRefusesBrokenText)
{
    struct Case {
        const char* text;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {"TmltYnJlbA==", QByteArray("Nimbrel")},
        {"TmltY\r\n  nJl\tbA==", QByteArray("Nimbrel")}, // folded as phones fold pictures
        {"Tm*lt!YnJlbA==", QByteArray("Nimbrel")},
        {"TmltYnJlbA", QByteArray("Nimbrel")},           // unpadded
        {"", QByteArray()},
        {"QQ==QQ==", std::nullopt},                      // padding in the middle
        {"TmltY", std::nullopt},                         // a sextet that spells no byte
        {"QUJD=", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeSkippingUnknown(c.text), c.bytes) << c.text;
}
