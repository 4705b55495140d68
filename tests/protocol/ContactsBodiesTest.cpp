/*
 * Checks the contact exchange: the request for all uids with timestamps, the request for chosen
 * cards, and the decoding of both answers. In an answer, the "uids" list says which contacts
 * exist, and the other keys are looked up by uid. A bad value for one uid therefore costs that
 * value, not the contact.
 */
#include "protocol/BodyWriter.h"
#include "protocol/ContactsAnswers.h"
#include "protocol/ContactsRequests.h"
#include "support/ManualClock.h"

#include "JsonFixture.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using nimbrel::testing::compact;
using nimbrel::testing::jsonObject;

TEST(ContactsBodies, TimestampsComeAsTextsOrNumbersAndDefaultToZero)
{
    const auto body = ContactsUidsTimestampsBody::decode(jsonObject(
        R"({"uids":["1","2","3","4","5","6","7"],"1":"1777000000000","2":1777000000001,"3":"+12","4":"-7",)"
        R"("5":"12 ","6":1.5,"unlisted":"9"})"));
    ASSERT_TRUE(body);
    // "+12" and "-7" parse with their signs. The trailing space in "12 ", the fraction 1.5 and the
    // missing key for uid 7 each give 0. "unlisted" is not in uids, so it adds no entry and seven
    // remain.
    const QList<qint64> expected {1777000000000, 1777000000001, 12, -7, 0, 0, 0};
    ASSERT_EQ(body->entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Entries follow the order of the uid list, so index 0 is uid "1".
        EXPECT_EQ(body->entries[i].uid, QString::number(i + 1));
        EXPECT_EQ(body->entries[i].timestamp, expected[i]) << i;
    }
    // A uid listed twice gives two entries; decode does not merge them.
    EXPECT_EQ(ContactsUidsTimestampsBody::decode(jsonObject(R"({"uids":["a","a"],"a":"3"})"))->entries,
              (QList<ContactUIDTimestamp> {{QStringLiteral("a"), 3}, {QStringLiteral("a"), 3}}));
    EXPECT_TRUE(ContactsUidsTimestampsBody::decode(jsonObject(R"({"uids":[]})"))->entries.isEmpty());
    // Without a list of uid texts the answer cannot tell which contacts exist.
    for (const char* broken : {R"({})", R"({"uids":null})", R"({"uids":5,"a":"1"})", R"({"uids":["a",2],"a":"1"})"})
        EXPECT_EQ(ContactsUidsTimestampsBody::decode(jsonObject(broken)), std::nullopt) << broken;
}

TEST(ContactsBodies, VcardsKeepListedUidsAndOnlyTextCards)
{
    // Uid 2 has a number where its card should be, 3 has no card, and 9 has a card but is not
    // listed. All three listed uids stay, and the map holds just uid 1.
    const auto body = ContactsVcardsBody::decode(jsonObject(
        R"({"uids":["1","2","3"],"1":"BEGIN:VCARD\r\nEND:VCARD","2":7,"9":"BEGIN:VCARD"})"));
    ASSERT_TRUE(body);
    EXPECT_EQ(body->uids, (QStringList {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(body->vcardsByUid, (QHash<QString, QString> {{QStringLiteral("1"), QStringLiteral("BEGIN:VCARD\r\nEND:VCARD")}}));
    EXPECT_EQ(ContactsVcardsBody::decode(body->toJson()), body);
    // Here a uids value that is not a list reads as empty, whereas the timestamps answer is
    // rejected for it.
    EXPECT_EQ(ContactsVcardsBody::decode(jsonObject(R"({"uids":{}})")), ContactsVcardsBody {});
}

TEST(ContactsBodies, RequestsAskForEverythingThenForChosenCards)
{
    nimbrel::testing::ManualClock clock;
    const NetworkPacket all = outgoingPacket(clock, ContactsRequestAllBody {});
    EXPECT_EQ(all.type, QStringLiteral("kdeconnect.contacts.request_all_uids_timestamps"));
    EXPECT_EQ(compact(all.body), QByteArray("{}"));

    // "9" stands before "3" to show that the request keeps the caller's order.
    const ContactsRequestVcardsBody cards {{QStringLiteral("9"), QStringLiteral("3")}};
    EXPECT_EQ(outgoingPacket(clock, cards).type, QStringLiteral("kdeconnect.contacts.request_vcards_by_uid"));
    EXPECT_EQ(compact(cards.toJson()), QByteArray(R"({"uids":["9","3"]})"));
    EXPECT_EQ(ContactsRequestVcardsBody::decode(cards.toJson()), cards);
    for (const char* bad : {R"({})", R"({"uids":null})", R"({"uids":[1]})"})
        EXPECT_EQ(ContactsRequestVcardsBody::decode(jsonObject(bad)), std::nullopt) << bad;
}
