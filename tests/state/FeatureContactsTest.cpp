/*
 * Follows contacts from the saved list, through the phone's list of uids and timestamps, to the
 * cards fetched for them. loadContacts fills contactsByUid and contactTimestamps,
 * diffContactTimestamps drops what the phone no longer lists and names what to fetch, and
 * applyVCards turns card text into contacts. The diff has to come before the cards, because the
 * stamp a contact receives is the one the diff recorded.
 */
#include "state/DeviceFeatureState.h"

#include "protocol/ContactsAnswers.h"

#include "StateFixture.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace nimbrel::testing;

namespace {

// The number is the same one that card() writes, so a contact built here can equal one parsed from
// a card.
Contact held(const char* uid, qint64 timestamp, const char* name)
{
    return Contact {QString::fromUtf8(uid), timestamp, QString::fromUtf8(name), {QStringLiteral("555 0100")}, {}};
}

// A phone's card for a contact with one number.
QString card(const char* name)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:%1\r\nTEL;CELL:555 0100\r\nEND:VCARD\r\n")
        .arg(QString::fromUtf8(name));
}

// Keeps the entries in the order given, which matters because toFetch is checked in list order.
QList<ContactUIDTimestamp> listed(std::initializer_list<std::pair<const char*, qint64>> entries)
{
    QList<ContactUIDTimestamp> list;
    for (const auto& [uid, timestamp] : entries)
        list.append({QString::fromUtf8(uid), timestamp});
    return list;
}

} // namespace

TEST(FeatureContacts, LoadingReplacesEverythingAndALaterRepeatStands)
{
    DeviceFeatureState state = freshState();
    // Uid 1 appears twice and the later entry wins in both maps: the name becomes Ana B and the
    // stamp 11.
    state.loadContacts({held("1", 10, "Ana"), held("1", 11, "Ana B"), held("2", 20, "Sam")});
    EXPECT_EQ(state.contactsByUid.value(QStringLiteral("1")).name, QStringLiteral("Ana B"));
    EXPECT_EQ(state.contactTimestamps, (QHash<QString, qint64> {{QStringLiteral("1"), 11}, {QStringLiteral("2"), 20}}));
    state.loadContacts({});
    EXPECT_TRUE(state.contactsByUid.isEmpty());
    EXPECT_TRUE(state.contactTimestamps.isEmpty());
}

TEST(FeatureContacts, ThePhonesListNamesWhatToFetchAndWhatIsGone)
{
    DeviceFeatureState state = freshState();
    state.loadContacts({held("1", 10, "Ana"), held("2", 20, "Sam")});
    EXPECT_EQ(state.diffContactTimestamps(listed({{"1", 10}, {"2", 20}})), DeviceFeatureState::ContactListDiff {});

    // Uid 3 is unknown and uid 1 moved from 10 to 12, so both are fetched; uid 2 is not listed and
    // is removed. The new stamp of 3 is recorded at once, while contactsByUid holds no entry for
    // it until its card arrives.
    const auto diff = state.diffContactTimestamps(listed({{"3", 30}, {"1", 12}}));
    EXPECT_EQ(diff.toFetch, (QStringList {QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_TRUE(diff.removedAny);
    EXPECT_EQ(state.contactsByUid.keys(), QList<QString> {QStringLiteral("1")});
    EXPECT_EQ(state.contactTimestamps, (QHash<QString, qint64> {{QStringLiteral("3"), 30}, {QStringLiteral("1"), 12}}));

    // Cards take the listed stamp; one never listed and not held gets 0; one without a card is skipped.
    const auto directory = state.applyVCards({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("9"),
                                              QStringLiteral("4")},
                                             {{QStringLiteral("3"), card("Kim")},
                                              {QStringLiteral("1"), card("Ana")},
                                              {QStringLiteral("9"), card("Lee")}});
    ASSERT_TRUE(directory);
    EXPECT_EQ(*directory, (ContactDirectory {{held("1", 12, "Ana"), held("3", 30, "Kim"), held("9", 0, "Lee")}}));
    // The same cards again change nothing.
    EXPECT_EQ(state.applyVCards({QStringLiteral("3")}, {{QStringLiteral("3"), card("Kim")}}),
              std::nullopt);
}

TEST(FeatureContacts, OnlyARealEmptyListEmptiesTheAddressBook)
{
    // A body whose uid list is missing or broken says nothing about which contacts exist.
    for (const char* broken : {R"({})", R"({"uids":5,"1":"10"})", R"({"uids":["1",2],"1":"10"})"}) {
        const auto body = ContactsUidsTimestampsBody::decode(QJsonDocument::fromJson(broken).object());
        EXPECT_EQ(body, std::nullopt) << broken;
    }
    DeviceFeatureState state = freshState();
    state.loadContacts({held("1", 10, "Ana")});
    // An empty array is a valid list with no entries, so every held contact counts as gone.
    const auto empty = ContactsUidsTimestampsBody::decode(QJsonDocument::fromJson(R"({"uids":[]})").object());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(state.diffContactTimestamps(empty->entries).removedAny);
    EXPECT_TRUE(state.contactsByUid.isEmpty());
}
