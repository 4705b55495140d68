/*
 * Checks the rules behind the transcript as plain functions: which messages are shown and in what
 * order, which ones a search keeps, what status line a message gets and when that line next
 * changes. No window or running clock is involved, as each time is passed in. The cases sit on
 * both sides of a limit, so a shift by one second or millisecond shows.
 */
#include "ui/messages/TranscriptRules.h"

#include <gtest/gtest.h>

using namespace nimbrel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
namespace rules = nimbrel::transcript;

namespace {
// A fixed moment in UTC, so the ages do not depend on when or where the test runs.
const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

Message message(const QString& id, const QString& text, bool mine, QDateTime at = now)
{
    return Message {id, text, at, mine, true, {}};
}
} // namespace

TEST(TranscriptRules, MergesPendingSendsInConversationOrder)
{
    const QDateTime at = now.addSecs(-60);
    // All entries share one time, and the phone's list is given as b before a, so the expected
    // order can only come from the tie rules and not from the input.
    rules::Sources sources {
        .openThreadId = u"1"_s,
        .conversation = {message(u"b"_s, u"second"_s, false, at), message(u"a"_s, u"first"_s, false, at)},
        .pendingMedia = {OptimisticSend {.id = u"opt:m"_s, .threadId = u"1"_s, .previewJPEG = "jpg", .mediaMime = u"video/mp4"_s,
                                         .createdAt = at}},
        .pendingTexts = {TextOptimisticSend {.id = u"opt:txt:t"_s, .threadId = u"1"_s, .body = u"mine"_s, .createdAt = at},
                         TextOptimisticSend {.id = u"opt:txt:x"_s, .threadId = u"2"_s, .body = u"elsewhere"_s, .createdAt = at}},
    };
    QStringList ids;
    for (const Message& shown : rules::displayed(sources))
        ids.append(shown.id);
    // At one moment: the phone's messages first, by id, then the pending ones; another thread's stays out.
    EXPECT_EQ(ids.join(u','), u"a,b,opt:m,opt:txt:t");

    // Without an open thread no pending send can belong to it, so the four entries drop to the
    // phone's two.
    sources.openThreadId.reset();
    EXPECT_EQ(rules::displayed(sources).size(), 2) << "no open thread: the phone's list alone";

    // The search ignores case and accents; a pending MMS has no text to match.
    const QList<Message> shown = {message(u"1"_s, u"Caf\u00e9 at noon"_s, false), message(u"opt:m"_s, QString(), true)};
    // The blanks around the search are cut off, and what is left matches "Café". A search of
    // blanks alone filters nothing, so both messages stay.
    EXPECT_EQ(rules::visible(shown, u"  CAFE "_s).size(), 1);
    EXPECT_EQ(rules::visible(shown, u"   "_s).size(), 2);
}

TEST(TranscriptRules, StatusLinesAndTheirTwoDeadlines)
{
    const TextOptimisticSend sending {.id = u"opt:txt:s"_s, .threadId = u"1"_s, .body = u"hi"_s, .createdAt = now};
    TextOptimisticSend failed = sending;
    failed.id = u"opt:txt:f"_s;
    failed.status = TextSendStatus::failed;
    const QList<TextOptimisticSend> pending {sending, failed};
    // Treats the message as the whole conversation, so an own text here is also the newest one, as
    // "Sent" requires.
    const auto line = [&](const Message& shown, const QDateTime& at, std::optional<TextSentConfirmation> confirmed = {}) {
        const auto send = rules::rowSend(shown, u"1"_s, pending, confirmed, rules::lastOwnTextId({shown}), at);
        return rules::statusText(shown, send, at);
    };
    // Ages are rounded down: 59 min 59 s is still 59m, 1439 minutes is 23h and 1440 is 1d. A time
    // ahead of now reads as "now", not as a negative age. The video type is in capitals to show
    // that case does not matter.
    const struct {
        Message shown;
        QDateTime at;
        QString text;
    } cases[] = {
        {message(u"opt:txt:s"_s, u"hi"_s, true), now.addMSecs(29'999), u"Sending\u2026"_s},
        {message(u"opt:txt:s"_s, u"hi"_s, true), now.addSecs(30), u"Still sending\u2026"_s},
        {message(u"opt:txt:f"_s, u"hi"_s, true), now.addSecs(90), u"Not delivered"_s},
        {Message {u"opt:v"_s, {}, now, true, true, {{.id = u"opt:v"_s, .mime = u"VIDEO/MP4"_s}}}, now, u"Sending video\u2026"_s},
        {Message {u"opt:p"_s, {}, now, true, true, {}}, now, u"Sending photo\u2026"_s},
        {message(u"m"_s, u"old"_s, false, now.addSecs(-(59 * 60 + 59))), now, u"59m ago"_s},
        {message(u"m"_s, u"old"_s, false, now.addSecs(-60 * 60)), now, u"1h ago"_s},
        {message(u"m"_s, u"old"_s, false, now.addSecs(-1439 * 60)), now, u"23h ago"_s},
        {message(u"m"_s, u"old"_s, false, now.addSecs(-1440 * 60)), now, u"1d ago"_s},
        {message(u"m"_s, u"future"_s, false, now.addSecs(600)), now, u"now"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line(c.shown, c.at), c.text) << c.text.toStdString();

    // "Sent" marks the newest own text for 4 s after a confirmation.
    const TextSentConfirmation confirmed {u"1"_s, now};
    EXPECT_EQ(line(message(u"m9"_s, u"ok"_s, true), now.addMSecs(3'999), confirmed), u"Sent");
    // At exactly 4 s the mark is already gone, and the line falls back to the message's age.
    EXPECT_EQ(line(message(u"m9"_s, u"ok"_s, true), now.addSecs(4), confirmed), u"now");

    // The next moment a line changes by itself, and none once both have passed.
    EXPECT_EQ(rules::nextChange(u"1"_s, pending, confirmed, now), now.addSecs(4));
    EXPECT_EQ(rules::nextChange(u"1"_s, pending, confirmed, now.addSecs(4)), now.addSecs(30));
    EXPECT_EQ(rules::nextChange(u"1"_s, pending, confirmed, now.addSecs(30)), std::nullopt);
    EXPECT_EQ(rules::nextChange(u"2"_s, pending, confirmed, now), std::nullopt) << "another thread's sends";
}
