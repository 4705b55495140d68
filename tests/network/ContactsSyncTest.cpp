/*
 * Plays the phone's side of the contacts exchange against the real transport. The transport asks
 * for uids and their stamps, the phone lists them, the transport asks for the cards it lacks or
 * holds with another stamp, and the cards it gets end in a ContactsUpdated event and in the saved
 * file. The second test follows the report about a phone that does not answer. Within a test the
 * steps build on each other: each list is compared with what the earlier ones left behind.
 */
#include "PairedPhoneFixture.h"

#include "state/ContactDirectoryFile.h"

using namespace nimbrel;
using namespace nimbrel::testing;
namespace de = device_event;

namespace {

const QString stampsRequest = QStringLiteral("kdeconnect.contacts.request_all_uids_timestamps");
const QString cardsRequest = QStringLiteral("kdeconnect.contacts.request_vcards_by_uid");

QString card(const QString& name, const QString& number)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:2.1\r\nFN:%1\r\nTEL;CELL:%2\r\nEND:VCARD\r\n").arg(name, number);
}

class Contacts : public PairedPhoneFixture {
protected:
    // The phone's uid list: uid and stamp pairs.
    void phoneLists(const QList<std::pair<QString, qint64>>& stamps)
    {
        // Each uid is a key of its own beside the uids list, with its stamp as a string: a with 10
        // and b with 20 give "a": "10", "b": "20" and uids [a, b].
        QJsonObject body;
        QJsonArray uids;
        for (const auto& [uid, stamp] : stamps) {
            uids.append(uid);
            body.insert(uid, QString::number(stamp));
        }
        body.insert(QStringLiteral("uids"), uids);
        phoneSends(phonePacket(QStringLiteral("kdeconnect.contacts.response_uids_timestamps"), body));
    }
    void phoneSendsCards(const QHash<QString, QString>& cards)
    {
        // Same shape as the list of stamps, with the card's text as the value. The order of uids
        // is that of a QHash and so not fixed; nothing here may rely on it.
        QJsonObject body;
        QJsonArray uids;
        for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
            uids.append(it.key());
            body.insert(it.key(), it.value());
        }
        body.insert(QStringLiteral("uids"), uids);
        phoneSends(phonePacket(QStringLiteral("kdeconnect.contacts.response_vcards"), body));
    }
    QStringList cardsAskedFor()
    {
        // No request within the 2 s gives an empty list, which is how the tests show that no cards
        // were asked for.
        const std::optional<QJsonObject> asked = phoneReads(cardsRequest, 2s);
        QStringList uids;
        if (asked) {
            for (const QJsonValue uid : asked->value(QStringLiteral("body")).toObject().value(QStringLiteral("uids")).toArray())
                uids.append(uid.toString());
        }
        return uids;
    }
    QStringList names(const ContactDirectory& directory) const
    {
        // Keeps the directory's own order, so the expectations on it fix that order too.
        QStringList found;
        for (const Contact& contact : directory.contacts())
            found.append(contact.name.value_or(QString()));
        return found;
    }
    QStringList savedNames() const
    {
        QStringList found;
        // Reads the file back from disk under the phone's id, independent of what the events
        // carried.
        const QList<Contact> saved = ContactDirectoryFile::load(
            phone.deviceId(), ContactDirectoryFile::directory(folder.file(QStringLiteral("data"))));
        for (const Contact& contact : saved)
            found.append(contact.name.value_or(QString()));
        // Sorted, so that only the set of saved names counts and not their order in the file.
        found.sort();
        return found;
    }
};

} // namespace

TEST_F(Contacts, StampsAreComparedAndOnlyNewOrChangedCardsFetched)
{
    // No command is run first: the transport asks for the stamps of its own accord.
    ASSERT_TRUE(phoneReads(stampsRequest));
    phoneLists({{QStringLiteral("a"), 10}, {QStringLiteral("b"), 20}});
    EXPECT_EQ(cardsAskedFor(), (QStringList {QStringLiteral("a"), QStringLiteral("b")}));
    phoneSendsCards({{QStringLiteral("a"), card(QStringLiteral("Ann"), QStringLiteral("+15550100"))},
                     {QStringLiteral("b"), card(QStringLiteral("Bob"), QStringLiteral("+15550101"))}});
    ASSERT_TRUE(waitForEvent<de::ContactsUpdated>());
    EXPECT_EQ(names(eventsOf<de::ContactsUpdated>().last().directory), (QStringList {QStringLiteral("Ann"), QStringLiteral("Bob")}));
    EXPECT_EQ(savedNames(), (QStringList {QStringLiteral("Ann"), QStringLiteral("Bob")}));

    // b changed and c is new: only their cards are asked for.
    pass(5s);
    run(device_command::RefreshContacts {});
    ASSERT_TRUE(phoneReads(stampsRequest));
    phoneLists({{QStringLiteral("a"), 10}, {QStringLiteral("b"), 21}, {QStringLiteral("c"), 5}});
    EXPECT_EQ(cardsAskedFor(), (QStringList {QStringLiteral("b"), QStringLiteral("c")}));
    phoneSendsCards({{QStringLiteral("b"), card(QStringLiteral("Bobby"), QStringLiteral("+15550101"))},
                     {QStringLiteral("c"), card(QStringLiteral("Cy"), QStringLiteral("+15550102"))}});
    // The number is a running total. Events are not cleared in this test, so the second update
    // makes two.
    ASSERT_TRUE(waitForEvent<de::ContactsUpdated>(2));
    // Ann's card was not sent again; her entry is carried over from the first round.
    EXPECT_EQ(savedNames(), (QStringList {QStringLiteral("Ann"), QStringLiteral("Bobby"), QStringLiteral("Cy")}));

    // The same list again asks for nothing; a shorter one drops the rest.
    phoneLists({{QStringLiteral("a"), 10}, {QStringLiteral("b"), 21}, {QStringLiteral("c"), 5}});
    EXPECT_TRUE(cardsAskedFor().isEmpty());
    // An unchanged list causes no update event either.
    EXPECT_EQ(eventsOf<de::ContactsUpdated>().size(), 2);
    // Dropping b and c needs no cards: the list alone brings the third update and rewrites the
    // file.
    phoneLists({{QStringLiteral("a"), 10}});
    ASSERT_TRUE(waitForEvent<de::ContactsUpdated>(3));
    EXPECT_EQ(names(eventsOf<de::ContactsUpdated>().last().directory), QStringList {QStringLiteral("Ann")});
    EXPECT_EQ(savedNames(), QStringList {QStringLiteral("Ann")});
    EXPECT_TRUE(cardsAskedFor().isEmpty());
}

TEST_F(Contacts, ASilentPhoneIsReportedAndTakenBackWhenItAnswers)
{
    // Nothing is reported after 13.5 s, but one second later it is, so the limit lies between 13.5
    // and 14.5 s.
    pass(13500ms);
    EXPECT_TRUE(eventsOf<de::ContactsUnanswered>().isEmpty());
    pass(1s);
    ASSERT_EQ(eventsOf<de::ContactsUnanswered>(), QList<de::ContactsUnanswered> {{true}});
    // An empty list is an answer as well, and takes the report back with false.
    phoneLists({});
    ASSERT_TRUE(waitForEvent<de::ContactsUnanswered>(2));
    EXPECT_EQ(eventsOf<de::ContactsUnanswered>().last(), de::ContactsUnanswered {false});

    // Answered in time, a later request is never reported.
    run(device_command::RefreshContacts {});
    pass(3s);
    phoneLists({});
    // With the 3 s before the answer this is longer than the wait that brought the report above,
    // so a timer left running would show up as a third event.
    pass(15s);
    EXPECT_EQ(eventsOf<de::ContactsUnanswered>().size(), 2);
}
