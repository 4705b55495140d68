/*
 * Runs isMessageableAddress over a table of phone numbers and email addresses, with the limits and
 * the near misses side by side.
 */
#include "state/MessageableAddress.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(MessageableAddress, AcceptsPhoneNumbersOfThreeToFifteenDigitsAndPlainEmail)
{
    // Spaces, brackets, hyphens and the leading plus do not count as digits, so the first number
    // has 11. White space around an address is ignored, while a space inside an email name makes
    // it unusable.
    struct Case {
        QString address;
        bool messageable;
    } cases[] = {
        {u"+1 (555) 010-0199"_s, true},
        {u"112"_s, true},
        {u"12"_s, false},
        {u"123456789012345"_s, true},
        {u"1234567890123456"_s, false},
        {u"\u0661\u0662\u0663"_s, true},       // any script's digits
        {u"555.0100"_s, false},                // a dot is not a separator
        {u"a@b"_s, true},
        {u"\u00a0 ana.s-x_1@mail.example \n"_s, true},
        {u"a@b@c"_s, false},
        {u"@example.org"_s, false},
        {u"._@example.org"_s, false},          // a piece needs a letter or digit
        {u"an a@example.org"_s, false},
        {u"j\u00f6rg@example.org"_s, false},
        {u"  "_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isMessageableAddress(c.address), c.messageable) << c.address.toStdString();
}
