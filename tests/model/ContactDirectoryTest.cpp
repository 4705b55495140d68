#include "model/ContactDirectory.h"

#include <gtest/gtest.h>

#include <random>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

QStringList uidsOf(const ContactDirectory& directory)
{
    QStringList uids;
    for (const Contact& contact : directory.contacts())
        uids.append(contact.uid);
    return uids;
}

} // namespace

TEST(ContactDirectory, NormalisesNumbersBySeparatorsAndLeadingZeros)
{
    EXPECT_EQ(normalizePhoneNumber(u"+44 (0)20-7946 0958"_s), u"4402079460958"_s);
    EXPECT_EQ(normalizePhoneNumber(u"0049 170 1234567"_s), u"491701234567"_s);
    // Dots, slashes and tabs are not separators.
    EXPECT_EQ(normalizePhoneNumber(u"030.123/45\t67"_s), u"30.123/45\t67"_s);
    // Nothing left: the text comes back as given.
    EXPECT_EQ(normalizePhoneNumber(u"+ 0 -"_s), u"+ 0 -"_s);
    EXPECT_EQ(normalizePhoneNumber(u"000"_s), u"000"_s);
    EXPECT_EQ(normalizePhoneNumber(u"alice@example.org"_s), u"alice@example.org"_s);
}

TEST(ContactDirectory, MatchesWholeNumbersOrSuffixesOfSevenCharacters)
{
    struct Case {
        QString a, b;
        bool match;
    } cases[] = {
        {u"030 1234567"_s, u"+49 30 1234567"_s, true}, // national against international
        {u"123456"_s, u"123456"_s, true},
        {u"123456"_s, u"0123456"_s, true},             // the trunk zero goes
        {u"123456"_s, u"9123456"_s, false},            // six characters match only whole
        {u"1234567"_s, u"491234567"_s, true},
        {u"81234567"_s, u"91234567"_s, false},         // equal lengths must be equal
        {u"030.123.4567"_s, u"030 123 4567"_s, false}, // dots stay
        // Nine code units but six characters (with combining marks) is too short to be a suffix.
        {u"1\u03012\u03013\u0301456"_s, u"91\u03012\u03013\u0301456"_s, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(phoneNumbersMatch(c.a, c.b), c.match) << c.a.toStdString() << " / " << c.b.toStdString();
        EXPECT_EQ(phoneNumbersMatch(c.b, c.a), c.match) << c.b.toStdString() << " / " << c.a.toStdString();
    }
}

TEST(ContactDirectory, FindsTheFirstContactInUidOrderThroughItsIndex)
{
    const ContactDirectory directory({
        {.uid = u"short"_s, .numbers = {u"112"_s}},
        {.uid = u"anna-again"_s, .numbers = {u"+49 30 1234567"_s}},
        {.uid = u"anna"_s, .numbers = {u"030 1234567"_s}},
    });
    struct Case {
        QString address;
        std::optional<QString> uid;
    } cases[] = {
        {u"112"_s, u"short"_s},
        {u"0112"_s, u"short"_s},            // leading zeros do not count
        {u"12"_s, std::nullopt},             // too short to match as a suffix
        {u"+49-30-123 4567"_s, u"anna"_s},  // the first contact in uid order wins
        {u"1234567"_s, u"anna"_s},          // seven characters match as a suffix
        {u"234567"_s, std::nullopt},         // six do not
        {u"+49 30 7654321"_s, std::nullopt},
    };
    for (const Case& c : cases) {
        const Contact* found = directory.contact(c.address);
        EXPECT_EQ(found ? std::optional(found->uid) : std::nullopt, c.uid) << c.address.toStdString();
    }
    EXPECT_EQ(ContactDirectory().contact(u"112"), nullptr);
}

TEST(ContactDirectory, TheIndexFindsWhatAScanOfEveryNumberFinds)
{
    // Numbers of every awkward kind, some written twice in other forms, looked
    // up in forms of their own: the index must answer as the rule read literally.
    std::mt19937 random(7);
    const QStringList pieces {u"0"_s, u"1"_s, u"2"_s, u"7"_s, u"9"_s, u" "_s, u"-"_s, u"+"_s, u"("_s, u")"_s,
                              u"."_s, u"\u0301"_s, u"\u0663"_s, u"\r\n"_s, u"x"_s, QStringLiteral("\U0001D7D9")};
    const auto number = [&] {
        QString text;
        const int length = int(random() % 26);
        for (int i = 0; i < length; ++i)
            text += random() % 3 ? pieces[random() % 5] : pieces[random() % pieces.size()];
        return text;
    };
    const auto rewritten = [&](const QString& text) {
        switch (random() % 4) {
        case 0: return u"+"_s + text;
        case 1: return u"00"_s + text;
        case 2: return QString::number(random() % 100) + text; // a prefix on one side only
        default: return text.right(qsizetype(random() % (text.size() + 1)));
        }
    };
    QList<Contact> contacts;
    QStringList written;
    for (int i = 0; i < 300; ++i) {
        Contact contact {.uid = QString::number(i)};
        for (int n = int(random() % 3); n > 0; --n) {
            contact.numbers.append(random() % 4 ? number() : rewritten(written.value(qsizetype(random() % (written.size() + 1)))));
            written.append(contact.numbers.last());
        }
        contacts.append(contact);
    }
    const ContactDirectory directory(contacts);
    int found = 0;
    for (int i = 0; i < 3000; ++i) {
        const QString address = random() % 3 ? rewritten(written[qsizetype(random() % written.size())]) : number();
        const Contact* scanned = nullptr;
        for (const Contact& contact : directory.contacts()) {
            if (std::any_of(contact.numbers.begin(), contact.numbers.end(),
                            [&](const QString& n) { return phoneNumbersMatch(address, n); })) {
                scanned = &contact;
                break;
            }
        }
        ASSERT_EQ(directory.contact(address), scanned) << address.toStdString();
        found += scanned != nullptr;
    }
    // Most look-ups find someone, so the agreement is not only on misses.
    EXPECT_GT(found, 1500);
}

TEST(ContactDirectory, HoldsContactsInUidOrderByCodePoint)
{
    const ContactDirectory directory({{.uid = u"b"_s}, {.uid = u"a"_s}, {.uid = u"\uff21"_s},
                                      {.uid = QStringLiteral("\U0001F600")}, {.uid = u"c"_s}});
    EXPECT_EQ(uidsOf(directory), (QStringList {u"a"_s, u"b"_s, u"c"_s, u"\uff21"_s, QStringLiteral("\U0001F600")}));
    // Canonically equivalent uids sort as equal, so they keep their order.
    const ContactDirectory equivalent({{.uid = u"e\u0301"_s}, {.uid = u"\u00e9"_s}, {.uid = u"d"_s}});
    EXPECT_EQ(uidsOf(equivalent), (QStringList {u"d"_s, u"e\u0301"_s, u"\u00e9"_s}));
    EXPECT_EQ(directory, ContactDirectory(directory.contacts()));
}

TEST(ContactDirectory, DemoHoldsSixNamedSampleContacts)
{
    const ContactDirectory& demo = ContactDirectory::demo();
    ASSERT_EQ(demo.contacts().size(), 6);
    EXPECT_EQ(ContactDirectory(demo.contacts()), demo); // already in uid order
    qsizetype withTwoNumbers = 0;
    for (const Contact& contact : demo.contacts()) {
        EXPECT_TRUE(contact.uid.startsWith(u"demo-"));
        EXPECT_EQ(contact.timestamp, 1);
        EXPECT_TRUE(contact.name && !contact.name->isEmpty());
        EXPECT_FALSE(contact.avatar);
        EXPECT_TRUE(contact.numbers.size() == 1 || contact.numbers.size() == 2);
        withTwoNumbers += contact.numbers.size() == 2;
    }
    EXPECT_EQ(withTwoNumbers, 1);
}
