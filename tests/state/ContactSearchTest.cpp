#include "state/CallerDisplay.h"
#include "state/ContactListEntries.h"
#include "state/RecipientSuggestions.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

const ContactDirectory directory({
    {.uid = u"1"_s, .name = u"Zo\u00eb Adams"_s, .numbers = {u"+49 170 1234567"_s, u" 0170 1234567"_s},
     .avatar = QByteArray("zoe")},
    {.uid = u"2"_s, .name = u"anna Berg"_s, .numbers = {u"030 111222"_s}, .avatar = QByteArray()},
    {.uid = u"3"_s, .numbers = {u"555 0100"_s}},
    {.uid = u"4"_s, .name = u"\u00c1nna Carter"_s, .numbers = {u"+1 (555) 010-0199"_s}},
    {.uid = u"5"_s, .name = u"  "_s, .numbers = {u"12345"_s}},
    {.uid = u"6"_s, .name = u"No Number"_s, .numbers = {u" "_s}},
});

QStringList namesOf(const QList<RecipientSuggestion>& suggestions)
{
    QStringList names;
    for (const RecipientSuggestion& suggestion : suggestions)
        names.append(suggestion.name + u'/' + suggestion.number);
    return names;
}

QStringList idsOf(const QList<ContactListEntry>& entries)
{
    QStringList ids;
    for (const ContactListEntry& entry : entries)
        ids.append(entry.id);
    return ids;
}

} // namespace

TEST(CallerDisplay, PrefersThePhonesNameThenTheContactsThenTheNumber)
{
    const QByteArray thumbnail("thumb");
    const QString thumbnailBase64 = u"dGh1\r\nbWI="_s; // the phone breaks its base64 into lines
    struct Case {
        CallEvent call;
        CallerDisplay display;
    } cases[] = {
        {{.phoneNumber = u"0170 1234567"_s, .contactName = u" Zoe (work)\n"_s, .thumbnailBase64 = thumbnailBase64},
         {u"Zoe (work)"_s, {thumbnail, QByteArray("zoe")}}},
        // Without contacts permission the phone names the caller by the number.
        {{.phoneNumber = u"0170 1234567"_s, .contactName = u"0170 1234567"_s}, {u"Zo\u00eb Adams"_s, {QByteArray("zoe")}}},
        {{.phoneNumber = u"030 111222"_s, .contactName = u"  "_s}, {u"anna Berg"_s, {}}}, // an empty avatar is no picture
        {{.phoneNumber = u"0800 999"_s, .contactName = u"0800 999"_s, .thumbnailBase64 = u"QQ==QQ=="_s},
         {u"0800 999"_s, {}}},
        {{.phoneNumber = u"12345"_s}, {u"12345"_s, {}}}, // a contact named by spaces alone
        {{}, {u"Unknown caller"_s, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(callerDisplay(directory, c.call), c.display) << c.display.name.toStdString();
}

TEST(RecipientSuggestions, MatchNamesAndNumbersOfNamedContacts)
{
    struct Case {
        QString query;
        QStringList suggestions;
    } cases[] = {
        {u"  "_s, {}},
        // Every distinct number is a suggestion, even one that names the same line.
        {u"ZOE"_s, {u"Zo\u00eb Adams/ 0170 1234567"_s, u"Zo\u00eb Adams/+49 170 1234567"_s}},
        // Sorted by name as people read it, not by code point ("Z" < "a" < "\u00c1").
        {u"A"_s, {u"anna Berg/030 111222"_s, u"\u00c1nna Carter/+1 (555) 010-0199"_s,
                  u"Zo\u00eb Adams/ 0170 1234567"_s, u"Zo\u00eb Adams/+49 170 1234567"_s}},
        {u" Anna 555 "_s, {u"\u00c1nna Carter/+1 (555) 010-0199"_s}},
        // Digits alone search every named contact's normalised numbers (the unnamed one is skipped).
        {u"555"_s, {u"\u00c1nna Carter/+1 (555) 010-0199"_s}},
        {u"1234"_s, {u"  /12345"_s, u"Zo\u00eb Adams/ 0170 1234567"_s, u"Zo\u00eb Adams/+49 170 1234567"_s}},
        // A number as people write it is a number, not a name holding "+" or brackets.
        {u"+49"_s, {u"Zo\u00eb Adams/+49 170 1234567"_s}},
        {u"(030)"_s, {u"anna Berg/030 111222"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(recipientSuggestions(directory, c.query, 8)), c.suggestions) << c.query.toStdString();
    EXPECT_EQ(recipientSuggestions(directory, u"zoe"_s, 8).first().avatar, QByteArray("zoe"));
    EXPECT_EQ(recipientSuggestions(directory, u"berg"_s, 8).first().avatar, QByteArray()); // as stored
}

TEST(RecipientSuggestions, TheSheetGetsTheFirstOfTheSortedList)
{
    QList<Contact> contacts;
    for (int i = 12; i >= 1; --i)
        contacts.append({.uid = QString::number(i), .name = u"Sam "_s + QChar(u'A' + i), .numbers = {u"0100"_s}});
    const QList<RecipientSuggestion> suggestions = recipientSuggestions(ContactDirectory(contacts), u"sam"_s, 8);
    ASSERT_EQ(suggestions.size(), 8);
    EXPECT_EQ(suggestions.first().name, u"Sam B"_s);
    EXPECT_EQ(suggestions.last().name, u"Sam I"_s);
    EXPECT_TRUE(recipientSuggestions(ContactDirectory(contacts), u"sam"_s, 0).isEmpty());
}

TEST(ContactListEntries, ListContactsWithANumberUnderTheirShownName)
{
    const QList<ContactListEntry> all = contactListEntries(directory, u" "_s);
    EXPECT_EQ(all, (QList<ContactListEntry> {
                       {u"3"_s, u"555 0100"_s, {u"555 0100"_s}, std::nullopt}, // 555 before 12345 by value
                       {u"5"_s, u"12345"_s, {u"12345"_s}, std::nullopt},
                       {u"2"_s, u"anna Berg"_s, {u"030 111222"_s}, std::nullopt}, // an empty avatar is none
                       {u"4"_s, u"\u00c1nna Carter"_s, {u"+1 (555) 010-0199"_s}, std::nullopt},
                       // The same line written twice shows once.
                       {u"1"_s, u"Zo\u00eb Adams"_s, {u"+49 170 1234567"_s}, QByteArray("zoe")},
                   }));

    struct Case {
        QString query;
        QStringList ids;
    } cases[] = {
        {u"zoe"_s, {u"1"_s}},
        {u"0100"_s, {u"3"_s, u"4"_s}},      // digits of each number, the leading zero dropped
        {u"1234"_s, {u"5"_s, u"1"_s}},
        {u"carter 0199"_s, {u"4"_s}},
        {u"berg 1234"_s, {}},
        {u"(030)"_s, {u"2"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idsOf(contactListEntries(directory, c.query)), c.ids) << c.query.toStdString();
}

TEST(ContactListEntries, SortLikeAFileManagerInEveryLocale)
{
    const ContactDirectory tracks({
        {.uid = u"c"_s, .name = u"track 10"_s, .numbers = {u"1"_s}},
        {.uid = u"b"_s, .name = u"Track 9"_s, .numbers = {u"2"_s}},
        {.uid = u"a"_s, .name = u"track 9"_s, .numbers = {u"3"_s}},
        {.uid = u"d"_s, .name = u"\u00c9mile"_s, .numbers = {u"4"_s}},
    });
    // The C locale's collator ignores digit runs; the fallback keeps them.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::French), QLocale(QLocale::English)})
        EXPECT_EQ(idsOf(contactListEntries(tracks, QString(), locale)), (QStringList {u"d"_s, u"a"_s, u"b"_s, u"c"_s}))
            << locale.name().toStdString();
}

TEST(ContactListEntries, ANumberTypedOrPastedAsWrittenFindsItsContact)
{
    const ContactDirectory written({
        {.uid = u"a"_s, .name = u"Maya Chen"_s, .numbers = {u"+44 20 7946 0832"_s}},
        {.uid = u"b"_s, .name = u"Mary-Jane Doe"_s, .numbers = {u"555-1234"_s}},
        {.uid = u"c"_s, .name = u"Dr. Who (work)"_s, .numbers = {u"555.9876"_s}},
    });
    struct Case {
        QString query;
        QStringList ids;
    } cases[] = {
        {u"+44 20 7946"_s, {u"a"_s}},
        {u"555-1234"_s, {u"b"_s}},
        {u"555.9876"_s, {u"c"_s}},
        {u"(020) 7946-0832"_s, {u"a"_s}},
        {u"maya +44"_s, {u"a"_s}},
        // Marks inside a word stay part of the name.
        {u"mary-jane"_s, {u"b"_s}},
        {u"dr. who"_s, {u"c"_s}},
        {u"(work)"_s, {u"c"_s}},
        {u"+ - ( ) ."_s, {u"c"_s, u"b"_s, u"a"_s}}, // nothing left: every contact
    };
    const ContactList list(written);
    for (const Case& c : cases) {
        QStringList ids;
        for (qsizetype i : list.matching(c.query))
            ids.append(list.entries()[i].id);
        EXPECT_EQ(ids, c.ids) << c.query.toStdString();
    }
}
