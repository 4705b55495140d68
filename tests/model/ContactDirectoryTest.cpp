#include "model/ContactDirectory.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(ContactDirectory, NormalisesNumbersBySeparatorsAndLeadingZeros)
{
    EXPECT_EQ(normalizePhoneNumber(u"+44 (0)20-7946 0958"_s), u"4402079460958"_s);
    EXPECT_EQ(normalizePhoneNumber(u"0049 170 1234567"_s), u"491701234567"_s);
    // Nothing left: the text comes back as given.
    EXPECT_EQ(normalizePhoneNumber(u"+ 0 -"_s), u"+ 0 -"_s);
    EXPECT_EQ(normalizePhoneNumber(u"alice@example.org"_s), u"alice@example.org"_s);
}

TEST(ContactDirectory, MatchesWholeNumbersOrSuffixesOfSevenOrMore)
{
    const QList<Contact> contacts {
        {.uid = u"short"_s, .numbers = {u"112"_s}},
        {.uid = u"anna"_s, .numbers = {u"030 1234567"_s}},
        {.uid = u"anna-again"_s, .numbers = {u"+49 30 1234567"_s}},
    };
    struct Case {
        QString address;
        std::optional<QString> uid;
    } cases[] = {
        {u"112"_s, u"short"_s},
        {u"0112"_s, u"short"_s},            // leading zeros do not count
        {u"12"_s, std::nullopt},             // too short to match as a suffix
        {u"+49-30-123 4567"_s, u"anna"_s},  // the first contact in list order wins
        {u"1234567"_s, u"anna"_s},          // seven characters match as a suffix
        {u"234567"_s, std::nullopt},         // six do not
        {u"+49 30 7654321"_s, std::nullopt},
    };
    const ContactNumberIndex index(contacts);
    for (const Case& c : cases) {
        const auto found = ContactDirectory::contactMatchingNumber(c.address, contacts);
        EXPECT_EQ(found ? std::optional(found->uid) : std::nullopt, c.uid) << c.address.toStdString();
        const auto position = index.firstMatch(c.address);
        EXPECT_EQ(position ? std::optional(contacts[*position].uid) : std::nullopt, c.uid) << c.address.toStdString();
    }
}
