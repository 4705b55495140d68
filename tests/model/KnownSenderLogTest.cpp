/*
 * Checks which message threads a log of texted threads records and lets through, how the log is
 * stored as JSON, and how a tab setting is read back. Recording adds thread ids to the log;
 * filtering then keeps a thread if its id is in the log or one of its addresses belongs to a
 * contact. The setting is tested on a file in a temporary folder.
 */
#include "model/IncomingCallPresentationMode.h"
#include "model/KnownSenderLog.h"
#include "support/TempFolder.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace nimbrel;
using namespace Qt::StringLiterals;

namespace {

// The fields of a message thread that the log reads.
struct Thread {
    QString id;
    QStringList addresses;
    QDateTime receivedAt;
    bool isFromMe = false;

    // Lets the filter test compare whole lists, so the order of the threads and their untouched
    // fields are checked too.
    friend bool operator==(const Thread&, const Thread&) = default;
};

const QDateTime since(QDate(2026, 4, 1), QTime(8, 0), Qt::UTC);

} // namespace

TEST(KnownSenderLog, RecordsThreadsThePhoneTextedSinceTheLogBegan)
{
    const KnownSenderLog log {.since = since, .textedThreadIds = {u"7"_s}};
    // The start itself counts: thread 1 at exactly since is recorded, thread 2 one second earlier
    // is not, and thread 3 is late enough but was not sent by the user. Id 7 stays although no
    // thread here carries it.
    const QList<Thread> threads {
        {.id = u"1"_s, .receivedAt = since, .isFromMe = true},
        {.id = u"2"_s, .receivedAt = since.addSecs(-1), .isFromMe = true},
        {.id = u"3"_s, .receivedAt = since.addSecs(60), .isFromMe = false},
    };
    EXPECT_EQ(log.recording(threads).textedThreadIds, (QSet<QString> {u"7"_s, u"1"_s}));
    EXPECT_EQ(log.recording(QList<Thread> {threads[1], threads[2]}), log);
}

TEST(KnownSenderLog, ShowsTextedThreadsAndThreadsOfContacts)
{
    // The contact's number has a country code and separators, yet must match the national form
    // "0170 1234567". One matching address is enough, even behind an unknown one.
    const ContactDirectory contacts({{.uid = u"c"_s, .numbers = {u"+49 (170) 123-4567"_s}}});
    const QList<Thread> threads {
        {.id = u"contact"_s, .addresses = {u"unknown"_s, u"0170 1234567"_s}},
        {.id = u"stranger"_s, .addresses = {u"+49 151 7654321"_s}},
        {.id = u"texted"_s, .addresses = {u"5555"_s}},
        {.id = u"nobody"_s},
    };
    const KnownSenderLog log {.since = since, .textedThreadIds = {u"texted"_s}};
    EXPECT_EQ(KnownSenderLog::filter(threads, contacts, log), (QList<Thread> {threads[0], threads[2]}));
    // Without a log, or with an empty directory, nothing is filtered and even the stranger passes.
    EXPECT_EQ(KnownSenderLog::filter(threads, contacts, std::nullopt), threads);
    EXPECT_EQ(KnownSenderLog::filter(threads, ContactDirectory(), log), threads);
}

TEST(KnownSenderLog, StoredFormNeedsBothMembers)
{
    const KnownSenderLog log {.since = since.addMSecs(250), .textedThreadIds = {u"1"_s, u"22"_s}};
    const QJsonObject written = QJsonDocument::fromJson(log.toJson()).object();
    EXPECT_EQ(written.keys(), (QStringList {u"since"_s, u"textedThreadIds"_s}));
    // The stored number counts seconds from the start of 2001 in UTC, not from 1970: 1775030400 -
    // 978307200 = 796723200, and the 250 ms add the .25.
    EXPECT_DOUBLE_EQ(written.value(u"since"_s).toDouble(), 796723200.25);
    EXPECT_EQ(KnownSenderLog::fromJson(log.toJson()), log);
    // An unknown member is ignored, but a missing member or a wrong type, even of a single id,
    // makes the whole value unreadable.
    EXPECT_TRUE(KnownSenderLog::fromJson(R"({"since":0,"textedThreadIds":[],"other":true})"));
    for (const char* unreadable : {R"({"since":0})", R"({"textedThreadIds":[]})",
                                   R"({"since":"0","textedThreadIds":[]})",
                                   R"({"since":0,"textedThreadIds":[5]})", "[]"})
        EXPECT_FALSE(KnownSenderLog::fromJson(unreadable)) << unreadable;
}

TEST(IncomingCallPresentationMode, OnlyExactlyKeepCurrentTabKeepsTheTab)
{
    nimbrel::testing::TempFolder folder;
    Settings settings(folder.file(u"a.conf"_s));
    EXPECT_EQ(incomingCallPresentationMode(settings), IncomingCallPresentationMode::autoSwitch);
    setIncomingCallPresentationMode(settings, IncomingCallPresentationMode::keepCurrentTab);
    EXPECT_EQ(settings.text(incomingCallPresentationModeKey), u"keepCurrentTab"_s);
    EXPECT_EQ(incomingCallPresentationMode(settings), IncomingCallPresentationMode::keepCurrentTab);
    // The comparison respects case, so "keepcurrenttab" falls back just as an unknown word does.
    for (const char* other : {"keepcurrenttab", "", "autoSwitch", "something"}) {
        settings.setText(incomingCallPresentationModeKey, QString::fromUtf8(other));
        EXPECT_EQ(incomingCallPresentationMode(settings), IncomingCallPresentationMode::autoSwitch) << other;
    }
}
