/*
 * Checks how marks on message threads are stored for each phone and how they act. All phones share
 * one JSON object under a single settings key: phone id, then thread id as decimal text, then the
 * fields of the mark. Saving for one phone therefore has to carry the entries of the others over.
 * A mark holds the key of the message it was set on, so it stops acting once another message takes
 * that place.
 */
#include "model/MessageOverrideStore.h"

#include "base/Settings.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using Override = MessageOverrideStore::Override;
using Marks = MessageOverrideStore::Marks;

namespace {

const QString phoneA = QStringLiteral("a0000000000000000000000000000000");
const QString phoneB = QStringLiteral("b0000000000000000000000000000000");

class MessageOverrides : public ::testing::Test {
protected:
    // Writes raw bytes past the store's own save, so a test can plant text that save would not
    // produce.
    void store(const char* json) { settings.setBytes(MessageOverrideStore::defaultsKey, QByteArray(json)); }
    QByteArray stored() const { return settings.bytes(MessageOverrideStore::defaultsKey).value_or("<absent>"); }
    QJsonObject storedObject() const { return QJsonDocument::fromJson(stored()).object(); }

    // Must stay above settings, which takes its path from it: members are built in this order and
    // destroyed in reverse, so the settings go before their folder does.
    nimbrel::testing::TempFolder folder;
    Settings settings {folder.file(QStringLiteral("n.conf"))};
};

Override hidden(const char* key)
{
    return Override {.hiddenKey = QString::fromUtf8(key)};
}

} // namespace

TEST_F(MessageOverrides, RoundTripsPerPhoneKeepingTheOthers)
{
    // A negative thread id such as -3 is valid and has to survive as a key.
    MessageOverrideStore::save({{7, hidden("id:1")}, {-3, Override {.unreadKey = QStringLiteral("mms:2")}}}, phoneA,
                               settings);
    MessageOverrideStore::save({{9, Override {.readKey = QStringLiteral("id:4")}}}, phoneB, settings);
    EXPECT_EQ(MessageOverrideStore::load(phoneA, settings),
              (Marks {{7, hidden("id:1")}, {-3, Override {.unreadKey = QStringLiteral("mms:2")}}}));
    // Absent fields are left out, never null.
    EXPECT_EQ(storedObject()[phoneA].toObject()[QStringLiteral("-3")].toObject(),
              (QJsonObject {{QStringLiteral("unreadKey"), QStringLiteral("mms:2")}}));

    // An empty map (or only empty marks) removes this phone's entry alone.
    MessageOverrideStore::save({{7, Override {}}}, phoneA, settings);
    EXPECT_TRUE(MessageOverrideStore::load(phoneA, settings).isEmpty());
    EXPECT_FALSE(storedObject().contains(phoneA));
    EXPECT_EQ(MessageOverrideStore::load(phoneB, settings), (Marks {{9, Override {.readKey = QStringLiteral("id:4")}}}));
}

TEST_F(MessageOverrides, NothingStoredReadsAsNoMarks)
{
    EXPECT_TRUE(MessageOverrideStore::load(phoneA, settings).isEmpty());
    // Saving no marks still writes an object, so the key exists afterwards.
    MessageOverrideStore::save({}, phoneA, settings);
    EXPECT_EQ(stored(), QByteArray("{}"));
}

TEST_F(MessageOverrides, UnreadableValuesReadAsNoMarksAndAreReplacedOnSave)
{
    // One bad part spoils the whole value: in the third text the entry of phoneA is well formed,
    // but the array under "other" makes that entry unreadable as well.
    const char* unreadable[] = {
        "not json",
        "[]",
        R"({"a0000000000000000000000000000000":{"1":{"hiddenKey":"id:1"}},"other":[]})",
        R"({"a0000000000000000000000000000000":{"1":{"hiddenKey":3}}})",
        R"({"a0000000000000000000000000000000":{"1":"id:1"}})",
    };
    for (const char* json : unreadable) {
        store(json);
        EXPECT_TRUE(MessageOverrideStore::load(phoneA, settings).isEmpty()) << json;
        EXPECT_EQ(stored(), QByteArray(json)); // loading leaves it alone
    }
    // The last text of the loop is still stored, so this save starts from an unreadable value and
    // must end with an object that holds phoneA alone.
    MessageOverrideStore::save({{1, hidden("id:9")}}, phoneA, settings);
    EXPECT_EQ(storedObject().keys(), QStringList({phoneA}));
}

TEST_F(MessageOverrides, ThreadKeysAreStrictDecimalsAndEmptyMarksAreDropped)
{
    // Leading zeros and a plus sign are accepted, so "00012" is thread 12. A trailing letter, an
    // empty key, a leading space or a number too big for 64 bits drops that thread only, unlike a
    // field of the wrong type, which spoils everything. Null counts as absent, so 20 and 21 hold
    // no mark and are dropped too.
    store(R"({"a0000000000000000000000000000000":{
        "00012":{"hiddenKey":"id:1"}, "+13":{"readKey":"id:2","extra":true},
        "1x":{"hiddenKey":"id:3"}, "":{"hiddenKey":"id:4"}, " 5":{"hiddenKey":"id:5"},
        "99999999999999999999":{"hiddenKey":"id:6"},
        "20":{}, "21":{"hiddenKey":null,"readKey":null,"unreadKey":null}}})");
    EXPECT_EQ(MessageOverrideStore::load(phoneA, settings),
              (Marks {{12, hidden("id:1")}, {13, Override {.readKey = QStringLiteral("id:2")}}}));
    // A load followed by a save tidies the stored text: "00012" and "+13" become "12" and "13",
    // and the dropped threads are gone.
    MessageOverrideStore::save(MessageOverrideStore::load(phoneA, settings), phoneA, settings);
    EXPECT_EQ(storedObject()[phoneA].toObject().keys(), QStringList({QStringLiteral("12"), QStringLiteral("13")}));
}

TEST(MessageOverride, MarksActOnlyOnTheMessageTheyWereSetOn)
{
    Override mark;
    mark.hide(QStringLiteral("id:1"));
    EXPECT_TRUE(mark.hides(QStringLiteral("id:1")));
    EXPECT_FALSE(mark.hides(QStringLiteral("id:2"))); // a newer message brings the thread back

    // Read and unread exclude each other: marking unread clears the read key set just before,
    // while the hidden key stays.
    mark.markRead(QStringLiteral("id:1"));
    mark.markUnread(QStringLiteral("id:1"));
    EXPECT_EQ(mark, (Override {.hiddenKey = QStringLiteral("id:1"), .unreadKey = QStringLiteral("id:1")}));
    EXPECT_TRUE(mark.countsUnread(QStringLiteral("id:1"), false));
    EXPECT_FALSE(mark.countsUnread(QStringLiteral("id:2"), false)); // the phone's state holds again

    // The second argument is the phone's own unread state. The mark overrides it for id:2, but
    // id:3 is another message, so the phone's answer counts.
    mark.markRead(QStringLiteral("id:2"));
    EXPECT_FALSE(mark.countsUnread(QStringLiteral("id:2"), true));
    EXPECT_TRUE(mark.countsUnread(QStringLiteral("id:3"), true));
}
