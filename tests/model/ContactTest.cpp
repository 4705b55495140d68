/*
 * Checks the JSON form of a contact and the comparison of a uid listing with the timestamps
 * already known. Writing and reading are tested as a pair, so a contact must come back equal,
 * while a malformed object gives no contact at all.
 */
#include "model/Contact.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

TEST(Contact, StoredFormLeavesOutWhatIsAbsent)
{
    // This timestamp is 2^53 + 1, which a double cannot hold, so the round trip works only if it
    // stays a 64-bit integer.
    const Contact bare {.uid = u"7"_s, .timestamp = 9007199254740993LL, .numbers = {u"+1 555 0100"_s}};
    EXPECT_EQ(bare.toJson().keys(), (QStringList {u"numbers"_s, u"timestamp"_s, u"uid"_s}));
    EXPECT_EQ(Contact::fromJson(bare.toJson()), bare);

    const Contact full {.uid = u"8"_s, .timestamp = -3, .name = u"Zo\u00eb"_s, .numbers = {},
                        .avatar = QByteArray("\x89PNG\r\n", 6)};
    // The avatar is stored as base64: its six bytes become eight characters without padding.
    EXPECT_EQ(full.toJson().value(u"avatar"_s).toString(), u"iVBORw0K"_s);
    EXPECT_EQ(Contact::fromJson(full.toJson()), full);
}

TEST(Contact, ReadsOnlyWellFormedObjects)
{
    // A null name or avatar reads as absent, and unknown keys are ignored.
    EXPECT_TRUE(Contact::fromJson(QJsonDocument::fromJson(
        R"({"uid":"1","timestamp":2,"numbers":[],"name":null,"avatar":null,"other":true})").object()));
    for (const char* unreadable : {
             R"({"timestamp":2,"numbers":[]})",
             R"({"uid":"1","numbers":[]})",
             R"({"uid":"1","timestamp":2})",                            // numbers are required
             R"({"uid":"1","timestamp":2.5,"numbers":[]})",
             R"({"uid":"1","timestamp":2,"numbers":[3]})",
             R"({"uid":"1","timestamp":2,"numbers":[],"name":4})",
             R"({"uid":"1","timestamp":2,"numbers":[],"avatar":"not base64!"})",
             R"({"uid":1,"timestamp":2,"numbers":[]})",
         })
        EXPECT_FALSE(Contact::fromJson(QJsonDocument::fromJson(unreadable).object())) << unreadable;
    EXPECT_FALSE(Contact::fromJson(QJsonValue(u"1"_s)));
}

TEST(ContactUIDTimestamp, ChangesAreNewOrRestampedAndNoLongerListedUids)
{
    // Below, b listed at 5 instead of 2 counts as changed, the unknown n as new, and the unlisted
    // a and c as gone.
    const QHash<QString, qint64> known {{u"a"_s, 1}, {u"b"_s, 2}, {u"c"_s, 3}};
    using Changes = ContactUIDTimestamp::Changes;
    EXPECT_EQ(ContactUIDTimestamp::changes({}, known), (Changes {{}, {u"a"_s, u"b"_s, u"c"_s}}));
    EXPECT_EQ(ContactUIDTimestamp::changes({{u"c"_s, 3}, {u"a"_s, 1}, {u"b"_s, 2}}, known), Changes {});
    // A repeated uid is judged each time it is listed.
    EXPECT_EQ(ContactUIDTimestamp::changes({{u"n"_s, 1}, {u"b"_s, 5}, {u"n"_s, 1}}, known),
              (Changes {{u"n"_s, u"b"_s, u"n"_s}, {u"a"_s, u"c"_s}}));
}
